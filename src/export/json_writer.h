// JsonWriter: writes a document (common/document_writer.h) as the JSON file
// of the import: two spaces per level, one member or item per line, "key":
// value, "[]" and "{}" for empty containers on the line where they begin,
// no final line break. Its lines end as a text file's lines end on the
// platform: CR LF on Windows, LF elsewhere. Texts are strings with only `"`,
// `\` and the control characters escaped (json_escape.h); numbers are their
// number text.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/byte_copy.h"
#include "common/document_writer.h"
#include "common/file_io.h"

namespace exporter {

class JsonWriter {
 public:
  explicit JsonWriter(common::OutputFile& file) : file_(file) {}

  void begin_list() { begin('['); }
  void end_list() { end(']'); }
  void begin_map() { begin('{'); }
  void end_map() { end('}'); }
  void key(common::DocumentKey key) {
    std::string_view piece = key_piece(key);
    if (counts_.back()++ == 0) piece.remove_prefix(1);  // the first member: no comma
    file_.advance_to(common::copy_bytes(file_.room(piece.size()), piece));
    after_key_ = true;
  }
  void text(std::string_view text);
  void plain_text(std::string_view text);
  void number(double number);

 private:
  void begin(char bracket);
  void end(char bracket);
  // Starts the next item of the open container on its own line, unless a
  // key has just been written; returns where the item goes, with room for
  // `more` bytes.
  char* next_item(std::size_t more);
  // What stands before a member's value at the current depth: a comma, the
  // line end, the indentation and the quoted key with its colon and space.
  // Made once for each key.
  const std::string& key_piece(common::DocumentKey key) {
    const KeyPiece& piece = key_pieces_[key.number];
    return piece.depth == counts_.size() ? piece.text : make_key_piece(key);
  }
  const std::string& make_key_piece(common::DocumentKey key);

  common::OutputFile& file_;
  std::vector<std::size_t> counts_;  // items written so far, per open container
  bool after_key_ = false;
  struct KeyPiece {
    std::string text;
    std::size_t depth = 0;  // the depth it was made for; 0 for none
  };
  std::array<KeyPiece, common::kMaxDocumentKeys> key_pieces_;
};

}  // namespace exporter
