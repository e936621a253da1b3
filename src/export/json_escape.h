// JSON strings of the import file: the text between quotes with only `"`, `\`
// and the control characters U+0000..U+001F escaped (\b \t \n \f \r by name,
// the others as \u00xx in lower case). Everything else, DEL, U+2028 and
// letters outside ASCII included, stays as its UTF-8 bytes.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/scan/scan.h"

namespace exporter {

// The most bytes that the escaped form of a text of `size` bytes takes.
constexpr std::size_t json_escaped_bound(std::size_t size) { return 6 * size; }

// The bytes that a JSON string escapes: the control characters below
// U+0020, the quote and the backslash.
using JsonEscapedBytes =
    common::scan::StopSet<common::scan::Union<common::scan::Below<0x20>, common::scan::AnyOf<'"', '\\'>>>;

// Whether `text` holds a byte that a JSON string escapes. Texts rarely do:
// a writer asks once, and copies a text that holds none as it is.
inline bool json_needs_escape(std::string_view text) { return JsonEscapedBytes::any_in(text); }

// Writes `text` escaped, without the quotes, at `out`, which has room for
// json_escaped_bound(text.size()) bytes; returns the end of what it wrote.
char* write_json_escaped(char* out, std::string_view text);

}  // namespace exporter
