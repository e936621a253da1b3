// JSON strings of the import file: the text between quotes with only `"`, `\`
// and the control characters U+0000..U+001F escaped (\b \t \n \f \r by name,
// the others as \u00xx in lower case). Everything else, DEL, U+2028 and
// letters outside ASCII included, stays as its UTF-8 bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace exporter {

// The most bytes that the string of a text of `size` bytes takes.
constexpr std::size_t json_string_bound(std::size_t size) { return 6 * size + 2; }

// Writes `text` as a quoted JSON string at `out`, which has room for
// json_string_bound(text.size()) bytes; returns the end of what it wrote.
char* write_json_string(char* out, std::string_view text);

}  // namespace exporter
