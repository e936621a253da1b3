// The indented layout of the XML file: the declaration line, then each
// element on a new line, two spaces per depth, "<name/>" for an element
// without text or children, a text between its tags on the start tag's line
// (its own line feeds written as they are), LF line ends only, a final LF.
//
// Laying the document out takes no memory: the pieces of the tags are kept
// in the writer itself (fixed_piece.h), and every room it asks of the
// output file fits the file's buffer. So once the file is opened, nothing
// of the write can fail for want of memory.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "common/scan/scan.h"
#include "common/system/file_io.h"
#include "export/fixed_piece.h"
#include "export/xml_structure.h"
#include "export/xml_text.h"

namespace exporter {

// The XmlBackend (xml_structure.h) that lays the document out into `file`,
// handing full buffers to it as it goes. Writes the declaration at once,
// into the file's buffer: the file may be opened later.
class XmlLayoutWriter {
 public:
  explicit XmlLayoutWriter(common::OutputFile& file);

  void open_tag(ElementName name, std::size_t depth) { tags(name, depth).open_line.write_to(file_); }
  void close_tag(ElementName name, std::size_t depth) { tags(name, depth).close_line.write_to(file_); }
  void empty_element(ElementName name, std::size_t depth) { tags(name, depth).empty_line.write_to(file_); }
  // Most texts are short: the text between its two tags, the tags copied
  // as whole pieces, the text escaped only when it needs it
  // (xml_needs_escape).
  void text_element(ElementName name, std::string_view text, std::size_t depth, bool plain) {
    const Tags& element = tags(name, depth);
    if (text.size() > kTextPiece || !element.start.fits() || !element.end.fits()) {
      long_text_element(element, text, plain);
      return;
    }
    char* out = file_.room(FixedPiece::kRoom + (plain ? text.size() : xml_text_bound(text.size())) + FixedPiece::kRoom);
    out = element.start.copy_to(out);
    out = plain || !xml_needs_escape(text) ? common::scan::copy_bytes(out, text) : write_xml_text(out, text);
    file_.advance_to(element.end.copy_to(out));
  }

 private:
  // Texts longer than this are escaped a piece at a time, so that the room
  // they ask of the output buffer stays within it.
  static constexpr std::size_t kTextPiece = 1 << 16;
  static_assert(FixedPiece::kRoom + xml_text_bound(kTextPiece) + FixedPiece::kRoom <= common::OutputFile::kBufferSize);

  // The pieces of an element, made for each name at its depth.
  struct Tags {
    FixedPiece start;                                  // "    <name>"
    FixedPiece end;                                    // "</name>\n"
    FixedPiece open_line;                              // "    <name>\n"
    FixedPiece close_line;                             // "    </name>\n"
    FixedPiece empty_line;                             // "    <name/>\n"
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
