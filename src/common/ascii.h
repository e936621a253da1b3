// ASCII letters and digits, and the letter case of ASCII text: A-Z and a-z
// fold onto each other; every other byte, the bytes of UTF-8 sequences
// included, stays as it is.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace common {

constexpr bool is_ascii_upper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The end of the run of ASCII digits that begins at `pos` (`pos` itself
// when none stands there). Eight bytes are looked at a time: long runs of
// digits (account numbers) are common.
inline std::size_t end_of_ascii_digits(std::string_view s, std::size_t pos) {
  constexpr std::uint64_t kEach = 0x0101010101010101u;
  while (s.size() - pos >= 8) {
    std::uint64_t bytes;
    std::memcpy(&bytes, s.data() + pos, 8);
    // Digits become 0..9 and every other byte something else; a byte from
    // 0x80 on, or one of 10..0x7F that the addition lifts to 0x80 or
    // above (without a carry into the next byte), is no digit.
    const std::uint64_t value = bytes ^ (0x30 * kEach);
    const std::uint64_t no_digit = (value | ((value & (0x7F * kEach)) + 0x76 * kEach)) & (0x80 * kEach);
    if (no_digit != 0) {
      if constexpr (std::endian::native == std::endian::little) {
        return pos + static_cast<std::size_t>(std::countr_zero(no_digit)) / 8;
      } else {
        return pos + static_cast<std::size_t>(std::countl_zero(no_digit)) / 8;
      }
    }
    pos += 8;
  }
  while (pos < s.size() && is_ascii_digit(s[pos])) ++pos;
  return pos;
}

// True when `a` and `b` differ at most in the case of ASCII letters.
constexpr bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  }
  return true;
}

}  // namespace common
