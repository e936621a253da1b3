// The indented layout of the XML file: the declaration line, then each
// element on a new line, two spaces per depth, "<name/>" for an element
// without text or children, a text between its tags on the start tag's line
// (its own line feeds written as they are), LF line ends only, a final LF.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "common/byte_copy.h"
#include "common/file_io.h"
#include "export/xml_structure.h"
#include "export/xml_text.h"

namespace exporter {

// The XmlBackend (xml_structure.h) that lays the document out into `file`,
// handing full buffers to it as it goes. Writes the declaration at once.
class XmlLayoutWriter {
 public:
  explicit XmlLayoutWriter(common::OutputFile& file);

  void open_tag(ElementName name, std::size_t depth) { write_piece(tags(name, depth).open_line); }
  void close_tag(ElementName name, std::size_t depth) { write_piece(tags(name, depth).close_line); }
  void empty_element(ElementName name, std::size_t depth) { write_piece(tags(name, depth).empty_line); }
  // Most texts are short: the text between its two tags, the tags copied
  // as whole pieces.
  void text_element(ElementName name, std::string_view text, std::size_t depth, bool plain) {
    const Tags& element = tags(name, depth);
    if (text.size() > kTextPiece || !element.start.fits || !element.end.fits) {
      long_text_element(element, text, plain);
      return;
    }
    char* out = file_.room(Piece::kRoom + (plain ? text.size() : xml_text_bound(text.size())) + Piece::kRoom);
    out = element.start.copy_to(out);
    // Texts rarely hold a byte to escape: one look decides.
    out = plain || !xml_needs_escape(text) ? common::copy_bytes(out, text) : write_xml_text(out, text);
    file_.advance_to(element.end.copy_to(out));
  }

 private:
  // Texts longer than this are escaped a piece at a time, so that the room
  // they ask of the output buffer stays bounded.
  static constexpr std::size_t kTextPiece = 1 << 16;

  // A fixed piece of the layout. One that fits its room is copied whole,
  // room and all, and the output moves on by its size; the bytes after it
  // are written over next.
  struct Piece {
    static constexpr std::size_t kRoom = 32;
    std::string text;
    std::array<char, kRoom> room{};
    bool fits = false;
    void assign(std::string made) {
      text = std::move(made);
      fits = text.size() <= kRoom;
      if (fits) std::copy(text.begin(), text.end(), room.begin());
    }
    char* copy_to(char* out) const {
      std::memcpy(out, room.data(), kRoom);
      return out + text.size();
    }
  };
  // The pieces of an element, made once for each name at its depth.
  struct Tags {
    Piece start;       // "    <name>"
    Piece end;         // "</name>\n"
    Piece open_line;   // "    <name>\n"
    Piece close_line;  // "    </name>\n"
    Piece empty_line;  // "    <name/>\n"
    std::size_t depth = static_cast<std::size_t>(-1);  // the depth they were made for
  };
  const Tags& tags(ElementName name, std::size_t depth) {
    const Tags& made = tags_[name.number];
    return made.depth == depth ? made : make_tags(name, depth);
  }
  const Tags& make_tags(ElementName name, std::size_t depth);
  void write_piece(const Piece& piece) {
    if (piece.fits) {
      file_.advance_to(piece.copy_to(file_.room(Piece::kRoom)));
    } else {
      file_.append(piece.text);
    }
  }
  void long_text_element(const Tags& element, std::string_view text, bool plain);

  common::OutputFile& file_;
  std::array<Tags, kMaxElementNames> tags_;
};

}  // namespace exporter
