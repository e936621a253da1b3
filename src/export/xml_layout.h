// The indented layout of the XML file: each element on a new line, two
// spaces per depth, "<name/>" for an element without text or children, a
// text between its tags on the start tag's line (its own line feeds written
// as they are), LF line ends only.
#pragma once

#include <cstddef>
#include <string_view>

#include "export/chunked_output.h"

namespace exporter {

// A backend of XmlStructure (xml_structure.h) that lays the document out
// into `output`, handing full chunks to the file as it goes.
class XmlLayoutWriter {
 public:
  explicit XmlLayoutWriter(ChunkedOutput& output) : output_(output) {}

  void open_tag(std::string_view name, std::size_t depth);
  void close_tag(std::string_view name, std::size_t depth);
  void empty_element(std::string_view name, std::size_t depth);
  void text_element(std::string_view name, std::string_view text, std::size_t depth);

 private:
  ChunkedOutput& output_;
};

}  // namespace exporter
