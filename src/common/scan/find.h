// Finding the bytes of a class (classes.h) in a text, sixteen or thirty-two
// bytes at a time: the first at or after a place, whether there is any,
// and the places after each of them.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

#include "common/scan/bits.h"
#include "common/scan/chunk.h"
#include "common/scan/classes.h"

namespace common::scan {

// A copy of the last `n` bytes of a text, fewer than `Room`, padded with
// 0xFF, so that looks of a fixed width can pass over them without reading
// beyond the text. No class of this program stops at 0xFF, and where one
// may, the looks leave the padding out of their masks.
template <std::size_t Room>
class PaddedCopy {
 public:
  PaddedCopy(const char* p, std::size_t n) {
    std::memset(bytes_, 0xFF, Room);
    if (n > 0) std::memcpy(bytes_, p, n);
  }
  const char* data() const { return bytes_; }

 private:
  char bytes_[Room];
};

// The first byte of `Class` at or after `from`, or text.size(); a `from`
// at or beyond the end finds nothing.
template <class Class, class Chunk = NativeChunk>
std::size_t find(std::string_view text, std::size_t from) {
  if (from >= text.size()) return text.size();
  std::size_t i = from;
  for (; i + 16 <= text.size(); i += 16) {
    if (const unsigned hits = mask16<Class, Chunk>(text.data() + i)) return i + lowest_bit(hits);
  }
  const std::size_t left = text.size() - i;  // fewer than 16
  if (left == 0) return text.size();
  const PaddedCopy<16> tail(text.data() + i, left);
  const unsigned hits = mask16<Class, Chunk>(tail.data()) & low_bits(left);
  return hits != 0 ? i + lowest_bit(hits) : text.size();
}

// Whether any byte of `text` is of `Class`. Texts of fewer than sixteen
// bytes, the most frequent ones, are looked at in one load that reads
// nothing beyond them; longer ones sixteen bytes at a time, the last
// sixteen overlapping the ones before.
template <class Class, class Chunk = NativeChunk>
bool contains(std::string_view text) {
  const char* const p = text.data();
  const std::size_t n = text.size();
  if (n >= 16) {
    for (std::size_t i = 0; i + 16 <= n; i += 16) {
      if (mask16<Class, Chunk>(p + i) != 0) return true;
    }
    return n % 16 != 0 && mask16<Class, Chunk>(p + n - 16) != 0;
  }
  if (n >= 4) return any_in_short<Class, Chunk>(p, n);
  for (std::size_t i = 0; i < n; ++i) {
    if (Class::has(static_cast<unsigned char>(p[i]))) return true;
  }
  return false;
}

// A stop set, named once where it is used, with its two scans: the first
// stop at or after a place, and whether a text holds one.
template <class Class>
struct StopSet {
  static std::size_t find(std::string_view text, std::size_t from) { return scan::find<Class>(text, from); }
  static bool any_in(std::string_view text) { return contains<Class>(text); }
};

}  // namespace common::scan
