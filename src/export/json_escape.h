// JSON strings of the import file: the text between quotes with only `"`, `\`
// and the control characters U+0000..U+001F escaped (\b \t \n \f \r by name,
// the others as \u00xx in lower case). Everything else, DEL, U+2028 and
// letters outside ASCII included, stays as its UTF-8 bytes.
#pragma once

#include <string>
#include <string_view>

namespace exporter {

// Appends `text` as a quoted JSON string to `out`.
void append_json_string(std::string& out, std::string_view text);

}  // namespace exporter
