// Cutting a statement file's text into statement blocks.
//
// Statements are divided by the separator "[\-_]{1,2}\s*\n\s*_": one or two
// dashes or underscores, a run of white space holding at least one line
// feed, then one underscore. It need not stand on lines of its own, so it
// may also cut a statement in two.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace reader {

inline constexpr std::string_view STATEMENT_SEPARATOR_PATTERN = R"([\-_]{1,2}\s*\n\s*_)";

// Byte offsets [begin, end) of a separator in the text.
struct TextSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool operator==(const TextSpan&) const = default;
};

// The first separator that begins at or after `from`, as a left-to-right
// search finds it: it begins at the leftmost possible character and, of
// three or more dashes before the white space, takes the last two.
std::optional<TextSpan> find_statement_separator(std::string_view text, std::size_t from);

// Cleans up one piece between separators: trims white space, then removes
// one leading underscore with the white space after it ("^_\s*"), then the
// trailing run of dashes and underscores with the white space before it
// ("\s*[\-_]+$"). The result views into `piece`.
std::string_view clean_up_piece(std::string_view piece);

}  // namespace reader
