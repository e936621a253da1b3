#include "reader/statement_splitter.h"

#include <cstdint>
#include <cstring>

#include "common/char_class.h"

namespace reader {
namespace {

bool is_dash_or_underscore(char c) { return c == '-' || c == '_'; }

// True when one of the eight bytes of `word` equals `byte`.
bool has_byte(std::uint64_t word, unsigned char byte) {
  const std::uint64_t x = word ^ (0x0101010101010101ULL * byte);
  return ((x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL) != 0;
}

// The next dash or underscore at or after `pos`, or the end. Separators are
// rare, so most of the text is passed over eight bytes at a time.
std::size_t next_dash_or_underscore(std::string_view text, std::size_t pos) {
  const std::size_t size = text.size();
  while (pos + 8 <= size) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + pos, sizeof word);
    if (has_byte(word, '-') || has_byte(word, '_')) break;
    pos += 8;
  }
  while (pos < size && !is_dash_or_underscore(text[pos])) ++pos;
  return pos;
}

}  // namespace

std::optional<TextSpan> find_statement_separator(std::string_view text, std::size_t from) {
  const std::size_t size = text.size();
  for (std::size_t begin = next_dash_or_underscore(text, from); begin < size;
       begin = next_dash_or_underscore(text, begin + 1)) {
    // "{1,2}" is greedy: with a second dash the white space must follow it.
    // Falling back to one dash cannot help then, since the second dash is
    // no white space; so each start has exactly one way to match.
    std::size_t pos = begin + 1;
    if (pos < size && is_dash_or_underscore(text[pos])) ++pos;
    // "\s*\n\s*_": the underscore must follow the whole white-space run
    // (it is no white space itself), and the run must hold a line feed.
    bool has_line_feed = false;
    while (const std::size_t length = common::match_white_space(text, pos)) {
      if (text[pos] == '\n') has_line_feed = true;
      pos += length;
    }
    if (has_line_feed && pos < size && text[pos] == '_') return TextSpan{begin, pos + 1};
  }
  return std::nullopt;
}

std::string_view clean_up_piece(std::string_view piece) {
  piece = common::trim(piece);
  if (!piece.empty() && piece.front() == '_') piece = common::trim_left(piece.substr(1));
  // The trimmed piece ends in no white space, so "$" can only be its end.
  std::size_t end = piece.size();
  while (end > 0 && is_dash_or_underscore(piece[end - 1])) --end;
  if (end < piece.size()) piece = common::trim_right(piece.substr(0, end));
  return piece;
}

}  // namespace reader
