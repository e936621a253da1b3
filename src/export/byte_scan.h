// Finding the next byte that needs attention in a text, eight bytes at a
// time: the exporters copy long runs of ordinary bytes unchanged and only
// stop at the few bytes they escape or check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace exporter {
namespace byte_scan {

inline constexpr std::uint64_t kOnes = 0x0101010101010101u;
inline constexpr std::uint64_t kHighs = 0x8080808080808080u;

// Whether some byte of `word` is below `limit` (at most 0x80).
constexpr bool has_byte_below(std::uint64_t word, unsigned limit) {
  return ((word - kOnes * limit) & ~word & kHighs) != 0;
}

// Whether some byte of `word` equals `value`.
constexpr bool has_byte(std::uint64_t word, unsigned char value) {
  return has_byte_below(word ^ (kOnes * value), 1);
}

// Index of the first byte at or after `from` for which `is_special(byte)`
// holds, or text.size(). `word_may_hold(word)` must be true for every word
// of eight bytes that holds such a byte; it may be true for others.
template <class WordTest, class ByteTest>
std::size_t find_special(std::string_view text, std::size_t from, WordTest word_may_hold, ByteTest is_special) {
  std::size_t i = from;
  while (i + 8 <= text.size()) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    if (word_may_hold(word)) {
      for (std::size_t end = i + 8; i < end; ++i) {
        if (is_special(static_cast<unsigned char>(text[i]))) return i;
      }
    } else {
      i += 8;
    }
  }
  for (; i < text.size(); ++i) {
    if (is_special(static_cast<unsigned char>(text[i]))) return i;
  }
  return text.size();
}

}  // namespace byte_scan
}  // namespace exporter
