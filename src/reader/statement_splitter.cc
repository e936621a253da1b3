#include "reader/statement_splitter.h"

#include "common/char_class.h"

namespace reader {
namespace {

bool is_dash_or_underscore(char c) { return c == '-' || c == '_'; }

}  // namespace

std::optional<TextSpan> find_statement_separator(std::string_view text, std::size_t from) {
  const std::size_t size = text.size();
  for (std::size_t begin = from; begin < size; ++begin) {
    if (!is_dash_or_underscore(text[begin])) continue;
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
