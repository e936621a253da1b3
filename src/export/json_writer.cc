/*
 * Turns begin, key, value and end calls into indented JSON, built in place in the output file's
 * buffer. The functions ask for room for the most they may write, fill it, then advance to the
 * real end. depth_ sets the indentation and count_ decides on commas, so a begin needs its
 * matching end.
 */
#include "export/json_writer.h"

#include <cstring>

#include "common/scan/scan.h"
#include "common/text/number_text.h"
#include "export/json_escape.h"

namespace exporter {
namespace {

#ifdef _WIN32
constexpr std::string_view kCommaLineEnd = ",\r\n";
#else
constexpr std::string_view kCommaLineEnd = ",\n";
#endif
constexpr std::string_view kLineEnd = kCommaLineEnd.substr(1);

char* line_start(char* out, std::size_t indent) {
  out = common::scan::copy_bytes(out, kLineEnd);
  std::memset(out, ' ', indent);
  return out + indent;
}

}  // namespace

char* JsonWriter::next_line_item(std::size_t more) {
  if (depth_ == 0) return file_.room(more);  // the document itself
  const std::size_t indent = 2 * depth_;
  // The room covers a comma even for a first item, which leaves it out. A second item at depth 2
  // starts with a comma, the line end and four spaces.
  char* out = file_.room(1 + kLineEnd.size() + indent + more);
  if (count_++ > 0) *out++ = ',';
  return line_start(out, indent);
}

void JsonWriter::begin(char bracket) {
  char* out = next_item(1);
  *out++ = bracket;
  file_.advance_to(out);
  // The saved count already includes this container, so the item after it gets its comma. The
  // outermost container has no outer count to save.
  if (depth_++ > 0) outer_counts_.push_back(count_);
  count_ = 0;
}

void JsonWriter::end(char bracket) {
  const bool empty = count_ == 0;
  if (--depth_ > 0) {
    count_ = outer_counts_.back();
    outer_counts_.pop_back();
  }
  char* out = file_.room(kLineEnd.size() + 2 * depth_ + 1);
  if (!empty) out = line_start(out, 2 * depth_);
  *out++ = bracket;
  file_.advance_to(out);
}

const JsonWriter::KeyPiece& JsonWriter::make_key_piece(mapping::DocumentKey key) {
  KeyPiece& made = key_pieces_[key.number];
  made.escaped = json_needs_escape(key.text);
  if (made.escaped) {
    made.piece.make(kCommaLineEnd, 2 * depth_, "\"", "", "");
  } else {
    made.piece.make(kCommaLineEnd, 2 * depth_, "\"", key.text, "\": ");
  }
  made.depth = depth_;
  return made;
}

void JsonWriter::escaped_key(std::string_view key) {
  escaped_pieces(key);
  file_.append("\": ");
}

void JsonWriter::escaped_pieces(std::string_view text) {
  for (std::size_t begin = 0; begin < text.size(); begin += kTextPiece) {
    // A cut inside a UTF-8 character does no harm, since its bytes are copied unchanged. A full
    // piece asks for 6 * 65536 = 393216 bytes.
    const std::string_view piece = text.substr(begin, kTextPiece);
    file_.advance_to(write_json_escaped(file_.room(json_escaped_bound(piece.size())), piece));
  }
}

void JsonWriter::escaped_text(std::string_view text) {
  if (text.size() <= kTextPiece) {
    char* out = next_item(json_escaped_bound(text.size()) + 2);
    *out++ = '"';
    out = write_json_escaped(out, text);
    *out++ = '"';
    file_.advance_to(out);
    return;
  }
  char* out = next_item(1);
  *out++ = '"';
  file_.advance_to(out);
  escaped_pieces(text);
  out = file_.room(1);
  *out++ = '"';
  file_.advance_to(out);
}

void JsonWriter::number(double number) {
  file_.advance_to(common::write_number_text(next_item(common::kNumberTextRoom), number));
}

}  // namespace exporter
