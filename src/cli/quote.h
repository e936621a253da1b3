// Quoting of command-line values inside usage-error messages: 'XML',
// "it's", 'tab\there', 'nbsp\xa0'.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// `text` (UTF-8) in single quotes, or in double quotes when it holds a single
// quote and no double quote. Backslash, the quote in use, tab, LF and CR are
// escaped with a backslash; other characters that are not printable come out
// as \xNN, \uNNNN or \UNNNNNNNN: control characters, white space other than
// the space, format characters (category Cf of Unicode 14.0.0), private-use
// characters and noncharacters.
// Each byte that is not part of well-formed UTF-8 comes out as \udcNN: the
// byte 0xNN stands for the code point U+DCNN. Other unassigned code points
// are written as they are: there is no table of the assigned ones here.
std::string quote(std::string_view text);

}  // namespace cli
