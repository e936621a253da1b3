// Finding the next byte that needs attention in a text, sixteen bytes at a
// time. Every scan of the program that passes over long runs of ordinary
// bytes goes through here: the decoder stops only at bytes outside ASCII and
// at CRs, the exporters only at the few bytes they escape or check, the
// reader only at bytes that may begin white space or a separator.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

// MT940_PORTABLE_SCAN (the CMake option of that name) makes an SSE2 build
// use the plain loop too, so that its tests run it.
#if defined(__SSE2__) && !defined(MT940_PORTABLE_SCAN)
#define COMMON_BYTE_SCAN_SSE2 1
#include <emmintrin.h>
#endif

namespace common::byte_scan {
namespace detail {

template <class T>
T load_bytes(const char* p) {
  T value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

// Sixteen bytes of a text and the bytes among them that pass a test, as a
// mask of one bit per byte: SSE2 where the machine has it, a plain loop
// elsewhere and in a build with MT940_PORTABLE_SCAN.
class Chunk {
 public:
  // The bytes equal to any of `Bytes`.
  template <unsigned char... Bytes>
  Chunk equal_any() const {
    Chunk hits = none();
    ((hits = hits | equal(Bytes)), ...);
    return hits;
  }

#if defined(COMMON_BYTE_SCAN_SSE2)
  static Chunk none() { return Chunk(_mm_setzero_si128()); }
  static Chunk load(const char* p) { return Chunk(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))); }
  // The `n` bytes at p, 4 to 16 of them, some of them twice: the first and
  // the last eight (or four, repeated), read without going beyond them.
  static Chunk load_overlapping(const char* p, std::size_t n) {
    if (n >= 8) return Chunk(_mm_set_epi64x(load_bytes<long long>(p + n - 8), load_bytes<long long>(p)));
    const int first = load_bytes<int>(p), last = load_bytes<int>(p + n - 4);
    return Chunk(_mm_set_epi32(last, first, last, first));
  }
  Chunk equal(unsigned char c) const { return Chunk(_mm_cmpeq_epi8(v_, _mm_set1_epi8(static_cast<char>(c)))); }
  // c < limit exactly when max(c, limit - 1) == limit - 1 (unsigned); a
  // limit of 0 is no bound.
  Chunk below(unsigned char limit) const {
    if (limit == 0) return none();
    const __m128i top = _mm_set1_epi8(static_cast<char>(limit - 1));
    return Chunk(_mm_cmpeq_epi8(_mm_max_epu8(v_, top), top));
  }
  // c >= limit exactly when max(c, limit) == c; a limit of 0 is no bound.
  Chunk at_least(unsigned char limit) const {
    if (limit == 0) return none();
    return Chunk(_mm_cmpeq_epi8(_mm_max_epu8(v_, _mm_set1_epi8(static_cast<char>(limit))), v_));
  }
  Chunk operator|(Chunk other) const { return Chunk(_mm_or_si128(v_, other.v_)); }
  Chunk operator&(Chunk other) const { return Chunk(_mm_and_si128(v_, other.v_)); }
  Chunk without(Chunk other) const { return Chunk(_mm_andnot_si128(other.v_, v_)); }
  unsigned mask() const { return static_cast<unsigned>(_mm_movemask_epi8(v_)); }
  // The bytes from 0x80 on (the high bit of each byte), as a mask.
  unsigned high_mask() const { return mask(); }
  // The bytes whose value as a signed byte is below, or above, `limit`.
  Chunk signed_below(signed char limit) const { return Chunk(_mm_cmplt_epi8(v_, _mm_set1_epi8(limit))); }
  Chunk signed_above(signed char limit) const { return Chunk(_mm_cmpgt_epi8(v_, _mm_set1_epi8(limit))); }

 private:
  explicit Chunk(__m128i v) : v_(v) {}
  __m128i v_;
#else
  static Chunk none() { return Chunk(); }
  static Chunk load(const char* p) {
    Chunk chunk;
    for (int i = 0; i < 16; ++i) chunk.v_[i] = static_cast<unsigned char>(p[i]);
    return chunk;
  }
  static Chunk load_overlapping(const char* p, std::size_t n) {
    Chunk chunk;
    for (std::size_t i = 0; i < 16; ++i) chunk.v_[i] = static_cast<unsigned char>(p[i < n ? i : n - 1]);
    return chunk;
  }
  Chunk equal(unsigned char c) const {
    return map([c](unsigned char b) { return b == c; });
  }
  Chunk below(unsigned char limit) const {
    return map([limit](unsigned char b) { return b < limit; });
  }
  Chunk at_least(unsigned char limit) const {
    return map([limit](unsigned char b) { return limit != 0 && b >= limit; });
  }
  Chunk operator|(Chunk other) const {
    return zip(other, [](bool a, bool b) { return a || b; });
  }
  Chunk operator&(Chunk other) const {
    return zip(other, [](bool a, bool b) { return a && b; });
  }
  Chunk without(Chunk other) const {
    return zip(other, [](bool a, bool b) { return a && !b; });
  }
  unsigned mask() const {
    unsigned bits = 0;
    for (int i = 0; i < 16; ++i) bits |= (v_[i] != 0 ? 1u : 0u) << i;
    return bits;
  }
  unsigned high_mask() const {
    unsigned bits = 0;
    for (int i = 0; i < 16; ++i) bits |= (v_[i] >= 0x80 ? 1u : 0u) << i;
    return bits;
  }
  Chunk signed_below(signed char limit) const {
    return map([limit](unsigned char b) { return static_cast<signed char>(b) < limit; });
  }
  Chunk signed_above(signed char limit) const {
    return map([limit](unsigned char b) { return static_cast<signed char>(b) > limit; });
  }

 private:
  template <class Test>
  Chunk map(Test test) const {
    Chunk out;
    for (int i = 0; i < 16; ++i) out.v_[i] = test(v_[i]) ? 0xFF : 0;
    return out;
  }
  template <class Join>
  Chunk zip(Chunk other, Join join) const {
    Chunk out;
    for (int i = 0; i < 16; ++i) out.v_[i] = join(v_[i] != 0, other.v_[i] != 0) ? 0xFF : 0;
    return out;
  }
  std::array<unsigned char, 16> v_{};
#endif
};

// The one scanning loop: `hits(chunk, p)` is the mask of the stops among
// the sixteen bytes at p, which may look `Lookahead` bytes beyond them. The
// last bytes go through a copy padded with 0xFF, a byte that no scan looks
// ahead for; stops in the padding do not count.
template <std::size_t Lookahead, class Hits>
std::size_t scan(std::string_view text, std::size_t i, Hits hits) {
  while (i + 16 + Lookahead <= text.size()) {
    const char* p = text.data() + i;
    if (const unsigned mask = hits(Chunk::load(p), p)) return i + static_cast<std::size_t>(__builtin_ctz(mask));
    i += 16;
  }
  const std::size_t left = text.size() - i;  // fewer than 16 + Lookahead
  char rest[32 + Lookahead];
  std::memset(rest, 0xFF, sizeof rest);
  if (left > 0) std::memcpy(rest, text.data() + i, left);
  for (std::size_t at = 0; at < left; at += 16) {
    unsigned mask = hits(Chunk::load(rest + at), rest + at);
    if (left - at < 16) mask &= (1u << (left - at)) - 1;
    if (mask != 0) return i + at + static_cast<std::size_t>(__builtin_ctz(mask));
  }
  return text.size();
}

}  // namespace detail

// Each scan below stops at the bytes of a stop set that its template
// arguments spell. A loop that scans again from the byte after each stop
// names its scan once, next to the loop, with what stops it, so that its
// first and its next call cannot stop at different bytes:
//
//   // Stops at the bytes that a JSON string escapes.
//   constexpr auto find_escaped_byte = byte_scan::find_first_of<0x20, '"', '\\'>;
//   for (i = find_escaped_byte(text, 0); i < text.size(); i = find_escaped_byte(text, i + 1))
//
// The name is a constant pointer to the one function: calls through it are
// direct calls, inlined as if it were spelt out.

// Index of the first byte at or after `from` that is below `Below`, at least
// `AtLeast` or one of `Bytes`, or text.size(). A `Below` of 0 and an
// `AtLeast` of 0 stand for no such bound.
template <unsigned char Below, unsigned char AtLeast, unsigned char... Bytes>
std::size_t find_first(std::string_view text, std::size_t from) {
  return detail::scan<0>(text, from, [](detail::Chunk c, const char*) {
    return (c.below(Below) | c.at_least(AtLeast) | c.template equal_any<Bytes...>()).mask();
  });
}

// The first byte below `Below` or one of `Bytes`.
template <unsigned char Below, unsigned char... Bytes>
std::size_t find_first_of(std::string_view text, std::size_t from) {
  return find_first<Below, 0, Bytes...>(text, from);
}

// The first byte at or after `from` that is below `Below` but none of
// `Except`, or is `Also`; or text.size().
template <unsigned char Below, unsigned char Also, unsigned char... Except>
std::size_t find_first_except(std::string_view text, std::size_t from) {
  return detail::scan<0>(text, from, [](detail::Chunk c, const char*) {
    return (c.below(Below).without(c.template equal_any<Except...>()) | c.equal(Also)).mask();
  });
}

// The stops of find_first_or_pair among the sixteen bytes at p, as a mask;
// reads p[16] too.
template <unsigned char Below, unsigned char Pair, unsigned char... Bytes>
unsigned first_or_pair_hits(const char* p) {
  static_assert(Pair != 0xFF, "the pair byte may not be the padding");
  const detail::Chunk c = detail::Chunk::load(p);
  const detail::Chunk pairs = c.equal(Pair) & detail::Chunk::load(p + 1).equal(Pair);
  return (pairs | c.below(Below) | c.template equal_any<Bytes...>()).mask();
}
// The first byte at or after `from` that is below `Below` or one of `Bytes`,
// or the first of two `Pair` bytes in a row; or text.size().
template <unsigned char Below, unsigned char Pair, unsigned char... Bytes>
std::size_t find_first_or_pair(std::string_view text, std::size_t from) {
  return detail::scan<1>(text, from,
                         [](detail::Chunk, const char* p) { return first_or_pair_hits<Below, Pair, Bytes...>(p); });
}

// Calls `visit(pos)` for 0 and for each place right after a `Byte` of
// `text`, in order, but its end: where the lines of a text begin when
// `Byte` ends them. Thirty-two bytes are looked at a time, so that a text of
// short lines costs a few instructions per line.
template <unsigned char Byte, class Visit>
void for_each_start_after(std::string_view text, Visit visit) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  if (size == 0) return;
  visit(std::size_t{0});
  std::size_t base = 0;
  for (; base + 32 <= size; base += 32) {
    unsigned ends = detail::Chunk::load(data + base).equal(Byte).mask() |
                    detail::Chunk::load(data + base + 16).equal(Byte).mask() << 16;
    for (; ends != 0; ends &= ends - 1) {
      const std::size_t start = base + static_cast<std::size_t>(__builtin_ctz(ends)) + 1;
      if (start < size) visit(start);
    }
  }
  for (; base < size; ++base) {
    if (static_cast<unsigned char>(data[base]) == Byte && base + 1 < size) visit(base + 1);
  }
}

// Whether any byte of `text` is below `Below` or one of `Bytes`. Texts of
// fewer than sixteen bytes, the most frequent ones, are looked at in one
// load that reads nothing beyond them; longer ones sixteen bytes at a time,
// the last sixteen overlapping the ones before.
template <unsigned char Below, unsigned char... Bytes>
bool contains_any_of(std::string_view text) {
  const auto hits = [](detail::Chunk c) { return (c.below(Below) | c.template equal_any<Bytes...>()).mask(); };
  const char* const p = text.data();
  const std::size_t n = text.size();
  if (n >= 16) {
    for (std::size_t i = 0; i + 16 <= n; i += 16) {
      if (hits(detail::Chunk::load(p + i)) != 0) return true;
    }
    return n % 16 != 0 && hits(detail::Chunk::load(p + n - 16)) != 0;
  }
  if (n >= 4) return hits(detail::Chunk::load_overlapping(p, n)) != 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto b = static_cast<unsigned char>(p[i]);
    if (b < Below || ((b == Bytes) || ...)) return true;
  }
  return false;
}

// A stop set of the bytes below `Below` and `Bytes`, named once where it is
// used, with its two scans: the first stop at or after a place, and whether
// a text holds one.
template <unsigned char Below, unsigned char... Bytes>
struct BytesBelowOr {
  static std::size_t find(std::string_view text, std::size_t from) {
    return find_first_of<Below, Bytes...>(text, from);
  }
  static bool any_in(std::string_view text) { return contains_any_of<Below, Bytes...>(text); }
};

}  // namespace common::byte_scan
