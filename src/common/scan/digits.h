// Runs of ASCII digits, eight bytes at a time: long runs of digits (account
// numbers) are common.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace common::scan {

// The end of the run of ASCII digits that begins at `pos` (`pos` itself
// when none stands there).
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
  while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') ++pos;
  return pos;
}

}  // namespace common::scan
