// The lines that the structure of a statement file hangs on, each told by
// its first bytes, for the splitter (statement_blocks.h), the parser and the
// tag reader (tag_reader.h) alike:
// - a tag line, TAG_PATTERN "^:(\\d{2}[A-Z]?):(.*)$": a colon, two decimal
//   digits of any script, an optional ASCII capital and a colon at the very
//   start of the line; only a line that begins with a colon can be one;
// - a ":20:" line (the statement's reference) begins a statement;
// - a "-}" line ends a SWIFT envelope's text block, and with it a statement;
// - a "-" line, "-" alone with white space around it, ends a statement.
// `rest` is the text from a line's start: the tests look no further than
// they need.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/text/ascii.h"
#include "common/text/char_class.h"

namespace reader {

// The matcher of a tag line, without its line feed. It looks at no line
// feed, so the rest of a text from the line's start serves as the line too
// (the first value line then runs on to the text's end).
struct TagLinePattern {
  // On a match sets the tag's name and first value line, views into `line`.
  bool match(std::string_view line, std::string_view& name, std::string_view& value) const {
    // The names of real files are ASCII digits.
    if (line.size() >= 4 && line[0] == ':' && common::is_ascii_digit(line[1]) && common::is_ascii_digit(line[2])) {
      return match_rest(line, 3, name, value);
    }
    return match_other_digits(line, name, value);
  }

 private:
  // "[A-Z]?" then ":" after the two digits, which end at `pos`: a capital
  // not followed by the colon cannot be left out either, since the colon
  // would then have to be that capital.
  static bool match_rest(std::string_view line, std::size_t pos, std::string_view& name, std::string_view& value) {
    if (pos < line.size() && common::is_ascii_upper(line[pos])) ++pos;
    if (pos >= line.size() || line[pos] != ':') return false;
    name = line.substr(1, pos - 1);
    value = line.substr(pos + 1);
    return true;
  }
  // The whole pattern, digits of any script.
  static bool match_other_digits(std::string_view line, std::string_view& name, std::string_view& value);
};
inline constexpr TagLinePattern TAG_PATTERN{};

// Whether the line at `rest` may be a tag line: it begins with a colon.
inline bool may_be_tag_line(std::string_view rest) { return !rest.empty() && rest.front() == ':'; }

// Whether the line at `rest` is a tag line.
inline bool is_tag_line(std::string_view rest) {
  std::string_view name, value;
  return TAG_PATTERN.match(rest, name, value);
}

// The reference tag ":20:" that begins every statement.
inline constexpr std::string_view kStatementStart = ":20:";

// Whether the line at `rest` begins a statement.
inline bool begins_statement(std::string_view rest) {
  return rest.size() >= 4 && rest[0] == ':' && rest[1] == '2' && rest[2] == '0' && rest[3] == ':';
}

// Whether a block holds a statement at all: ":20:" anywhere in it (nearly
// every block begins with its ":20:" line).
inline bool holds_statement(std::string_view block) {
  return block.starts_with(kStatementStart) || block.find(kStatementStart) != std::string_view::npos;
}

// Whether the line at `rest` ends an envelope's text block.
inline bool ends_envelope(std::string_view rest) { return rest.size() >= 2 && rest[0] == '-' && rest[1] == '}'; }

// Whether `line`, without its line feed, is a "-" line.
inline bool is_dash_line(std::string_view line) { return common::trim(line) == "-"; }

}  // namespace reader
