// Character classes of the text rules: decimal digits and white space.
//
// Decimal digits are the whole Unicode general category Nd (Unicode 15.0.0,
// see unicode_digits.inc), not only ASCII. White space is exactly: space, tab,
// LF, VT, FF, CR, U+001C..U+001F, U+0085, U+00A0, the other space separators
// (U+1680, U+2000..U+200A, U+202F, U+205F, U+3000), U+2028 and U+2029.
// U+200B and U+FEFF are not white space.
//
// The functions taking a string and a position work on UTF-8 bytes and look
// at one character; a byte that starts no well-formed sequence counts as a
// one-byte character of no class.
#pragma once

#include <cstddef>
#include <string_view>

namespace common {

bool is_white_space(char32_t cp);

// The value 0..9 of a decimal digit, or -1 for any other character.
int decimal_digit_value(char32_t cp);

inline bool is_decimal_digit(char32_t cp) { return decimal_digit_value(cp) >= 0; }

inline bool is_ascii_upper(char c) { return c >= 'A' && c <= 'Z'; }
inline bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

// A decimal digit at `s[pos]`: its length in bytes (0 when there is none, or
// when pos is at the end) and its value.
struct DigitMatch {
  std::size_t length = 0;
  int value = 0;
};
DigitMatch match_digit(std::string_view s, std::size_t pos);

// Length in bytes of the white-space character at `s[pos]`, 0 when there is
// none or pos is at the end.
std::size_t match_white_space(std::string_view s, std::size_t pos);

// Length in bytes of the white-space character that ends just before
// `s[end]`, 0 when there is none.
std::size_t match_white_space_before(std::string_view s, std::size_t end);

// Removes white space from the start, the end or both ends.
std::string_view trim_left(std::string_view s);
std::string_view trim_right(std::string_view s);
inline std::string_view trim(std::string_view s) { return trim_right(trim_left(s)); }

}  // namespace common
