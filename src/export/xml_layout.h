// The indented layout of the XML file: the declaration line, then each
// element on a new line, two spaces per depth, "<name/>" for an element
// without text or children, a text between its tags on the start tag's line
// (its own line feeds written as they are), LF line ends only, a final LF.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/file_io.h"

namespace exporter {

// The XmlBackend (xml_structure.h) that lays the document out into `file`,
// handing full buffers to it as it goes. Writes the declaration at once.
class XmlLayoutWriter {
 public:
  explicit XmlLayoutWriter(common::OutputFile& file);

  void open_tag(std::string_view name, std::size_t depth);
  void close_tag(std::string_view name, std::size_t depth);
  void empty_element(std::string_view name, std::size_t depth);
  void text_element(std::string_view name, std::string_view text, std::size_t depth);

 private:
  // Indentation, `open`, the name and `close`.
  void tag_line(std::size_t depth, std::string_view open, std::string_view name, std::string_view close);

  common::OutputFile& file_;
};

}  // namespace exporter
