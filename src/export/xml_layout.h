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
#include "common/fixed_piece.h"
#include "export/xml_structure.h"
#include "export/xml_text.h"

namespace exporter {

// The XmlBackend (xml_structure.h) that lays the document out into `file`,
// handing full buffers to it as it goes. Writes the declaration at once.
class XmlLayoutWriter {
 public:
  explicit XmlLayoutWriter(common::OutputFile& file);

  void open_tag(ElementName name, std::size_t depth) { tags(name, depth).open_line.write_to(file_); }
  void close_tag(ElementName name, std::size_t depth) { tags(name, depth).close_line.write_to(file_); }
  void empty_element(ElementName name, std::size_t depth) { tags(name, depth).empty_line.write_to(file_); }
  // Most texts are short: the text between its two tags, the tags copied
  // as whole pieces.
  void text_element(ElementName name, std::string_view text, std::size_t depth, bool plain) {
    const Tags& element = tags(name, depth);
    if (text.size() > kTextPiece || !element.start.fits() || !element.end.fits()) {
      long_text_element(element, text, plain);
      return;
    }
    char* out = file_.room(common::FixedPiece::kRoom + (plain ? text.size() : xml_text_bound(text.size())) +
                           common::FixedPiece::kRoom);
    out = element.start.copy_to(out);
    // Texts rarely hold a byte to escape: one look decides.
    out = plain || !xml_needs_escape(text) ? common::copy_bytes(out, text) : write_xml_text(out, text);
    file_.advance_to(element.end.copy_to(out));
  }

 private:
  // Texts longer than this are escaped a piece at a time, so that the room
  // they ask of the output buffer stays bounded.
  static constexpr std::size_t kTextPiece = 1 << 16;

  // The pieces of an element, made once for each name at its depth.
  struct Tags {
    common::FixedPiece start;       // "    <name>"
    common::FixedPiece end;         // "</name>\n"
    common::FixedPiece open_line;   // "    <name>\n"
    common::FixedPiece close_line;  // "    </name>\n"
    common::FixedPiece empty_line;  // "    <name/>\n"
    std::size_t depth = static_cast<std::size_t>(-1);  // the depth they were made for
  };
  const Tags& tags(ElementName name, std::size_t depth) {
    const Tags& made = tags_[name.number];
    return made.depth == depth ? made : make_tags(name, depth);
  }
  const Tags& make_tags(ElementName name, std::size_t depth);
  void long_text_element(const Tags& element, std::string_view text, bool plain);

  common::OutputFile& file_;
  std::array<Tags, kMaxElementNames> tags_;
};

}  // namespace exporter
