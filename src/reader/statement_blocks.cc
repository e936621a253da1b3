#include "reader/statement_blocks.h"

#include <algorithm>
#include <cstring>

#include "common/scan/lines.h"
#include "common/text/char_class.h"
#include "reader/statement_lines.h"

namespace reader {
namespace {

bool is_dash_or_underscore(char c) { return c == '-' || c == '_'; }

// The next underscore at or after `pos`, or the end. Separators end with
// one, and underscores are rare in statements: memchr passes over most of
// the text many bytes at a time.
std::size_t next_underscore(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return text.size();
  const void* found = std::memchr(text.data() + pos, '_', text.size() - pos);
  return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : text.size();
}

// "\s*[\-_]+$" on a text that ends in no white space: "$" can only be its end.
std::string_view remove_final_dash_run(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && is_dash_or_underscore(text[end - 1])) --end;
  return end < text.size() ? common::trim_right(text.substr(0, end)) : text;
}

// Where a part that the ":20:" line at `cut` ends really ends: before the
// first line that is "-" alone after the part's last tag line, or at `cut`.
// Banks that end each statement with a "-" line write their message headers
// ("ABNANL2A", "940") between it and the next ":20:" line; those lines
// belong to no statement. A "-" line with a tag line after it stays in the
// part. The last tag line is among the part's lines that begin with a
// colon, `colon_lines`; only the lines after it are walked.
std::size_t end_before_final_dash_line(std::string_view piece, std::size_t part_begin, std::size_t cut,
                                       std::span<const char* const> colon_lines) {
  const auto line_after = [&](std::size_t line) {
    const void* lf = std::memchr(piece.data() + line, '\n', cut - line);
    return lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - piece.data()) + 1 : cut;
  };
  std::size_t line = part_begin;
  for (auto colon_line = colon_lines.rbegin(); colon_line != colon_lines.rend(); ++colon_line) {
    const auto at = static_cast<std::size_t>(*colon_line - piece.data());
    // The pattern looks at no line feed: the text up to the cut serves as
    // the line.
    if (at < cut && is_tag_line(piece.substr(at, cut - at))) {
      line = line_after(at);
      break;
    }
  }
  for (std::size_t next; line < cut; line = next) {
    next = line_after(line);
    const std::size_t end = next - (piece[next - 1] == '\n' ? 1 : 0);
    if (is_dash_line(piece.substr(line, end - line))) return line;
  }
  return cut;
}

}  // namespace

std::optional<TextSpan> find_statement_separator(std::string_view text, std::size_t from) {
  // Each start of "[-_]{1,2}\s*\n\s*_" has exactly one way to match: "{1,2}"
  // is greedy, and with a second dash the white space must follow it (the
  // underscore is no white space, so falling back to one dash cannot help).
  // A match is therefore found from its final underscore: the white-space
  // run before it must hold a line feed, and one or two dashes must stand
  // before the run, two where they can. The first underscore with a match
  // gives the match that starts first, since a match holds no underscore
  // of another but in its dashes.
  for (std::size_t underscore = next_underscore(text, from); underscore < text.size();
       underscore = next_underscore(text, underscore + 1)) {
    std::size_t run = underscore;
    bool has_line_feed = false;
    while (const std::size_t length = common::match_white_space_before(text, run)) {
      if (text[run - 1] == '\n') has_line_feed = true;
      run -= length;
    }
    if (!has_line_feed) continue;
    std::size_t begin = run;
    for (int dashes = 0; dashes < 2 && begin > from && is_dash_or_underscore(text[begin - 1]); ++dashes) --begin;
    if (begin < run) return TextSpan{begin, underscore + 1};
  }
  return std::nullopt;
}

std::string_view clean_up_piece(std::string_view piece) {
  piece = common::trim(piece);
  if (!piece.empty() && piece.front() == '_') piece = common::trim_left(piece.substr(1));
  return remove_final_dash_run(piece);
}

void split_statement_parts(std::string_view piece, std::vector<const char*>& colon_lines, StatementPartSink& sink) {
  colon_lines.clear();
  // Gives the sink a part with its colon lines: the lines noted since the
  // part began, but those that its trimmed end leaves out.
  auto take = [&](std::string_view part) {
    const char* const* const first = colon_lines.data();
    const char* const* last = first + colon_lines.size();
    while (last != first && *(last - 1) >= part.data() + part.size()) --last;
    sink.take(part, {first, last});
  };
  auto end_part = [&](std::size_t begin, std::size_t end) {
    take(remove_final_dash_run(common::trim(piece.substr(begin, end - begin))));
  };
  std::size_t part_begin = 0;
  bool in_part = true;       // false between a "-}" line and the next ":20:" line
  bool part_has_20 = false;  // the current part holds a line that begins with ":20:"
  // Only lines that begin with a colon or with "-}" matter.
  const char* const text = piece.data();
  const std::size_t size = piece.size();
  common::scan::for_each_line_beginning_with(piece, ':', '-', [&](std::size_t line) {
    const std::string_view rest(text + line, size - line);
    if (may_be_tag_line(rest)) {
      if (begins_statement(rest)) {
        if (in_part && part_has_20)
          end_part(part_begin, end_before_final_dash_line(piece, part_begin, line, colon_lines));
        if (!in_part || part_has_20) {
          part_begin = line;
          colon_lines.clear();
        }
        in_part = true;
        part_has_20 = true;
      }
      if (in_part) colon_lines.push_back(text + line);
    } else if (in_part && ends_envelope(rest)) {
      end_part(part_begin, line);
      in_part = false;
    }
  });
  if (in_part) take(piece.substr(part_begin));
}

void split_input_parts(std::string_view input, std::size_t from, std::vector<const char*>& colon_lines,
                       StatementPartSink& sink, std::size_t& piece_begin) {
  piece_begin = from;
  for (;;) {
    const auto separator = find_statement_separator(input, piece_begin);
    const std::size_t piece_end = separator ? separator->begin : input.size();
    split_statement_parts(clean_up_piece(input.substr(piece_begin, piece_end - piece_begin)), colon_lines, sink);
    if (!separator) break;
    piece_begin = separator->end;
  }
}

}  // namespace reader
