// JsonWriter: writes a document (mapping/document_writer.h) as the JSON file
// of the import: two spaces per level, one member or item per line, "key":
// value, "[]" and "{}" for empty containers on the line where they begin,
// no final line break. Its lines end as a text file's lines end on the
// platform: CR LF on Windows, LF elsewhere. Texts are strings with only `"`,
// `\` and the control characters escaped (json_escape.h); numbers are their
// number text.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "common/scan/scan.h"
#include "common/system/file_io.h"
#include "common/text/plain_text.h"
#include "export/fixed_piece.h"
#include "export/json_escape.h"
#include "mapping/document_writer.h"

namespace exporter {

class JsonWriter {
 public:
  // Takes the memory of its depths at once: writing the import's document
  // (three containers deep) takes none.
  explicit JsonWriter(common::OutputFile& file) : file_(file) { outer_counts_.reserve(kReservedDepth); }

  void begin_list() { begin('['); }
  void end_list() { end(']'); }
  void begin_map() { begin('{'); }
  void end_map() { end('}'); }
  void key(mapping::DocumentKey key) {
    const KeyPiece& piece = key_piece(key);
    piece.piece.write_to(file_, count_++ == 0 ? 1 : 0);  // the first member: no comma
    if (piece.escaped) escaped_key(key.text);
    after_key_ = true;
  }
  // A text that needs no escaping (json_needs_escape) is written as it
  // stands.
  void text(std::string_view text) {
    if (text.size() <= kTextPiece && !json_needs_escape(text)) {
      unescaped_text(text);
    } else {
      escaped_text(text);
    }
  }
  void plain_text(const common::PlainText& text) { unescaped_text(text.view()); }
  void number(double number);

 private:
  // A text that holds nothing to escape, between quotes.
  void unescaped_text(std::string_view text) {
    char* out = next_item(text.size() + 2);
    *out++ = '"';
    out = common::scan::copy_bytes(out, text);
    *out++ = '"';
    file_.advance_to(out);
  }

  // Texts longer than this are escaped a piece at a time, so that the room
  // they ask of the output buffer stays bounded.
  static constexpr std::size_t kTextPiece = 1 << 16;
  static constexpr std::size_t kReservedDepth = 8;

  void escaped_text(std::string_view text);
  // Writes `text` escaped, a piece at a time; takes no memory.
  void escaped_pieces(std::string_view text);
  void escaped_key(std::string_view key);
  void begin(char bracket);
  void end(char bracket);
  // Starts the next item of the open container on its own line, unless a
  // key has just been written; returns where the item goes, with room for
  // `more` bytes.
  char* next_item(std::size_t more) {
    if (after_key_) {
      after_key_ = false;
      return file_.room(more);
    }
    return next_line_item(more);
  }
  char* next_line_item(std::size_t more);

  // What stands before a member's value at the current depth: a comma, the
  // line end, the indentation and the quoted key with its colon and space.
  // Made once for each key. A key that needs escaping (no key of the
  // import does) has only the part up to its opening quote made; the rest
  // is escaped each time it is written, so that making a piece never takes
  // memory.
  struct KeyPiece {
    FixedPiece piece;
    std::size_t depth = 0;  // the depth it was made for; 0 for none
    bool escaped = false;
  };
  const KeyPiece& key_piece(mapping::DocumentKey key) {
    const KeyPiece& piece = key_pieces_[key.number];
    return piece.depth == depth_ ? piece : make_key_piece(key);
  }
  const KeyPiece& make_key_piece(mapping::DocumentKey key);

  common::OutputFile& file_;
  std::size_t depth_ = 0;                  // open containers
  std::size_t count_ = 0;                  // items written so far in the innermost one
  std::vector<std::size_t> outer_counts_;  // the same for the containers around it, outermost first
  bool after_key_ = false;
  std::array<KeyPiece, mapping::kMaxDocumentKeys> key_pieces_;
};

}  // namespace exporter
