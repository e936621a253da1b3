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

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "common/scan/kernels.h"

namespace common {

bool is_white_space(char32_t cp);

// Whether the byte `b` is by itself a white-space character of
// is_white_space: tab, LF, VT, FF, CR, U+001C..U+001F or the space, the
// ASCII part of the set. All other white space takes two or three bytes.
constexpr bool is_white_space_byte(unsigned char b) {
  return b == ' ' || (b >= '\t' && b <= '\r') || (b >= 0x1C && b <= 0x1F);
}

// The value 0..9 of a decimal digit, or -1 for any other character.
int decimal_digit_value(char32_t cp);

// A decimal digit at `s[pos]`: its length in bytes (0 when there is none, or
// when pos is at the end) and its value.
struct DigitMatch {
  std::size_t length = 0;
  int value = 0;
};

namespace detail {
DigitMatch match_non_ascii_digit(std::string_view s, std::size_t pos);
std::size_t match_non_ascii_white_space(std::string_view s, std::size_t pos);

// For each byte: 0 when no white-space character begins with it, 1 when it
// is one (is_white_space_byte), 2 for the lead bytes of non-ASCII white
// space (C2, E1, E2, E3), which need a look at the whole character. The
// scanning loops of the reader run over every byte of the input, so ASCII
// is answered inline.
inline constexpr std::array<unsigned char, 256> kWhiteSpaceStart = [] {
  std::array<unsigned char, 256> table{};
  for (int b = 0; b < 0x80; ++b) table[b] = is_white_space_byte(static_cast<unsigned char>(b)) ? 1 : 0;
  table[0xC2] = table[0xE1] = table[0xE2] = table[0xE3] = 2;
  return table;
}();
}  // namespace detail

inline DigitMatch match_digit(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return {};
  const auto b = static_cast<unsigned char>(s[pos]);
  if (b < 0x80) return (b >= '0' && b <= '9') ? DigitMatch{1, b - '0'} : DigitMatch{};
  return detail::match_non_ascii_digit(s, pos);
}

// Length in bytes of the white-space character at `s[pos]`, 0 when there is
// none or pos is at the end.
inline std::size_t match_white_space(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return 0;
  switch (detail::kWhiteSpaceStart[static_cast<unsigned char>(s[pos])]) {
    case 0: return 0;
    case 1: return 1;
    default: return detail::match_non_ascii_white_space(s, pos);
  }
}

// Offset of the first character at or after `pos` that is no white space.
inline std::size_t skip_white_space(std::string_view s, std::size_t pos) {
  while (const std::size_t length = match_white_space(s, pos)) pos += length;
  return pos;
}

// Writes the words of `s` (runs of anything but white space) to `out`,
// joined by single spaces: every run of white space becomes one space, and
// the ends are trimmed. `out` needs room for s.size() bytes and does not
// overlap `s`; returns the number written. The program's scanning kernel
// does the work (scan/kernels.h).
inline std::size_t collapse_white_space(std::string_view s, char* out) {
  return scan::kernels().collapse_white_space(s.data(), s.size(), out);
}

// Length in bytes of the white-space character that ends just before
// `s[end]`, 0 when there is none.
std::size_t match_white_space_before(std::string_view s, std::size_t end);

namespace detail {
std::string_view trim_left_slow(std::string_view s);
std::string_view trim_right_slow(std::string_view s);
// An ASCII byte other than white space, with which no white space begins or
// ends.
inline bool is_ascii_word_byte(char c) { return static_cast<unsigned char>(c) - 0x21u < 0x5Fu; }
}  // namespace detail

// Removes white space from the start, the end or both ends. Most texts
// begin and end with an ASCII letter or digit, which is told at once.
inline std::string_view trim_left(std::string_view s) {
  if (s.empty() || detail::is_ascii_word_byte(s.front())) return s;
  // One space before a word, as after a keyword's colon.
  if (s.size() > 1 && s[0] == ' ' && detail::is_ascii_word_byte(s[1])) return s.substr(1);
  return detail::trim_left_slow(s);
}
inline std::string_view trim_right(std::string_view s) {
  return s.empty() || detail::is_ascii_word_byte(s.back()) ? s : detail::trim_right_slow(s);
}
inline std::string_view trim(std::string_view s) { return trim_right(trim_left(s)); }

}  // namespace common
