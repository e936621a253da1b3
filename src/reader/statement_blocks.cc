#include "reader/statement_blocks.h"

#include <algorithm>

#include "common/byte_scan.h"
#include "common/char_class.h"

namespace reader {
namespace {

bool is_dash_or_underscore(char c) { return c == '-' || c == '_'; }

// The next dash or underscore at or after `pos`, or the end. Separators are
// rare, so most of the text is passed over sixteen bytes at a time.
std::size_t next_dash_or_underscore(std::string_view text, std::size_t pos) {
  return common::byte_scan::find_first_of<0, '-', '_'>(text, pos);
}

// "\s*[\-_]+$" on a text that ends in no white space: "$" can only be its end.
std::string_view remove_final_dash_run(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && is_dash_or_underscore(text[end - 1])) --end;
  return end < text.size() ? common::trim_right(text.substr(0, end)) : text;
}

bool line_begins_with(std::string_view text, std::size_t line_begin, std::string_view prefix) {
  return text.substr(line_begin, prefix.size()) == prefix;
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
  return remove_final_dash_run(piece);
}

void split_statement_parts(std::string_view piece, std::vector<std::string_view>& parts) {
  parts.clear();
  auto end_part = [&](std::size_t begin, std::size_t end) {
    parts.push_back(remove_final_dash_run(common::trim(piece.substr(begin, end - begin))));
  };
  std::size_t part_begin = 0;
  bool in_part = true;        // false between a "-}" line and the next ":20:" line
  bool part_has_20 = false;   // the current part holds a line that begins with ":20:"
  // Only lines that begin with ":2" or "-}" matter: the others are passed
  // over without a look at each.
  const auto next_line = [piece](std::size_t from) {
    return std::min(common::byte_scan::find_line_feed_before<':', '2', '-', '}'>(piece, from) + 1, piece.size());
  };
  for (std::size_t line = 0; line < piece.size(); line = next_line(line)) {
    if (line_begins_with(piece, line, ":20:")) {
      if (in_part && part_has_20) end_part(part_begin, line);
      if (!in_part || part_has_20) part_begin = line;
      in_part = true;
      part_has_20 = true;
    } else if (in_part && line_begins_with(piece, line, "-}")) {
      end_part(part_begin, line);
      in_part = false;
    }
  }
  if (in_part) parts.push_back(piece.substr(part_begin));
}

}  // namespace reader
