// The indented layout of the XML file: the declaration line, then each
// element on a new line, two spaces per depth, "<name/>" for an element
// without text or children, a text between its tags on the start tag's line
// (its own line feeds written as they are), LF line ends only, a final LF.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/byte_copy.h"
#include "common/file_io.h"
#include "export/xml_structure.h"

namespace exporter {

// The XmlBackend (xml_structure.h) that lays the document out into `file`,
// handing full buffers to it as it goes. Writes the declaration at once.
class XmlLayoutWriter {
 public:
  explicit XmlLayoutWriter(common::OutputFile& file);

  void open_tag(ElementName name, std::size_t depth);
  void close_tag(ElementName name, std::size_t depth);
  void empty_element(ElementName name, std::size_t depth);
  void text_element(ElementName name, std::string_view text, std::size_t depth, bool plain);

 private:
  // The indentation and start tag of an element, and its end tag with the
  // line end, made once for each name.
  struct Tags {
    std::string start;       // "    <name>"
    std::string end;         // "</name>\n"
    std::string close_line;  // "    </name>\n"
    std::size_t depth = static_cast<std::size_t>(-1);  // the depth they were made for
  };
  const Tags& tags(ElementName name, std::size_t depth) {
    const Tags& made = tags_[name.number];
    return made.depth == depth ? made : make_tags(name, depth);
  }
  const Tags& make_tags(ElementName name, std::size_t depth);
  void write(std::string_view first, std::string_view second = {}, std::string_view third = {}) {
    char* out = file_.room(first.size() + second.size() + third.size());
    out = common::copy_bytes(out, first);
    out = common::copy_bytes(out, second);
    file_.advance_to(common::copy_bytes(out, third));
  }

  common::OutputFile& file_;
  std::array<Tags, kMaxElementNames> tags_;
};

}  // namespace exporter
