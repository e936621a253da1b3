// The indented layout of the XML file: each element on a new line, two
// spaces per depth, "<name/>" for an element without text or children, a
// text between its tags on the start tag's line (its own line feeds written
// as they are), LF line ends only.
#pragma once

#include <cstddef>
#include <string_view>

#include "export/chunked_output.h"
#include "export/xml_export.h"

namespace exporter {

// A sink for walk_document (xml_document.h) that lays the document out into
// `output`, handing full chunks to the file as it goes.
class XmlLayoutWriter {
 public:
  explicit XmlLayoutWriter(ChunkedOutput& output) : output_(output) {}

  void open(std::string_view name, std::size_t depth);
  void close(std::string_view name, std::size_t depth);
  void element(const XmlElement& element, std::size_t depth);

 private:
  void append_element(const XmlElement& element, std::size_t depth);

  ChunkedOutput& output_;
};

}  // namespace exporter
