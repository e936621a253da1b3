// The room's two implementations of a look at sixteen bytes: SSE2, where
// the machine has it, and a plain loop that any C++ compiler builds. Both
// give every operation the same meaning, byte for byte, and both are built
// wherever SSE2 is: the unit tests run every operation of the room on both
// side by side. Only the room's own headers and their tests name them.
//
// A test gives a chunk whose bytes are 0xFF where the byte passes and 0
// elsewhere. mask() has one bit per byte, the byte's high bit: for a test's
// result whether the byte passed, for the bytes themselves whether the byte
// is 0x80 or above.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>

// MT940_PORTABLE_SCAN (the CMake option of that name) makes an SSE2 build
// use the plain loop for its own scans too, so that a whole build, the
// program included, runs on it.
#if defined(__SSE2__)
#define COMMON_SCAN_HAS_SSE2 1
#include <emmintrin.h>
#endif

namespace common::scan {

class PortableChunk {
 public:
  static constexpr const char* kName = "portable";

  static PortableChunk none() { return PortableChunk(); }
  static PortableChunk load(const char* p) {
    PortableChunk chunk;
    std::memcpy(chunk.v_.data(), p, 16);
    return chunk;
  }
  // The `n` bytes at p, 4 to 16 of them, read without going beyond them:
  // the first eight and the last eight (or the first four and the last
  // four, twice), so that some stand twice. Both implementations place
  // every byte alike, so that their masks are the same.
  static PortableChunk load_overlapping(const char* p, std::size_t n) {
    PortableChunk chunk;
    const std::size_t half = n >= 8 ? 8 : 4;
    for (std::size_t i = 0; i < 16; ++i) {
      const std::size_t lane = i % (2 * half);
      chunk.v_[i] = static_cast<unsigned char>(p[lane < half ? lane : n - 2 * half + lane]);
    }
    return chunk;
  }

  PortableChunk equal(unsigned char c) const {
    return map([c](unsigned char b) { return b == c; });
  }
  // A limit of 0 is no bound: no byte passes.
  PortableChunk below(unsigned char limit) const {
    return map([limit](unsigned char b) { return b < limit; });
  }
  PortableChunk at_least(unsigned char limit) const {
    return map([limit](unsigned char b) { return limit != 0 && b >= limit; });
  }
  // The bytes whose value as a signed byte is below, or above, `limit`.
  PortableChunk signed_below(signed char limit) const {
    return map([limit](unsigned char b) { return static_cast<signed char>(b) < limit; });
  }
  PortableChunk signed_above(signed char limit) const {
    return map([limit](unsigned char b) { return static_cast<signed char>(b) > limit; });
  }
  PortableChunk operator|(PortableChunk other) const {
    return zip(other, [](unsigned char a, unsigned char b) { return static_cast<unsigned char>(a | b); });
  }
  PortableChunk operator&(PortableChunk other) const {
    return zip(other, [](unsigned char a, unsigned char b) { return static_cast<unsigned char>(a & b); });
  }
  PortableChunk without(PortableChunk other) const {
    return zip(other, [](unsigned char a, unsigned char b) { return static_cast<unsigned char>(a & ~b); });
  }
  unsigned mask() const {
    unsigned bits = 0;
    for (unsigned i = 0; i < 16; ++i) bits |= static_cast<unsigned>(v_[i] >> 7) << i;
    return bits;
  }

 private:
  template <class Test>
  PortableChunk map(Test test) const {
    PortableChunk out;
    for (std::size_t i = 0; i < 16; ++i) out.v_[i] = test(v_[i]) ? 0xFF : 0;
    return out;
  }
  template <class Join>
  PortableChunk zip(PortableChunk other, Join join) const {
    PortableChunk out;
    for (std::size_t i = 0; i < 16; ++i) out.v_[i] = join(v_[i], other.v_[i]);
    return out;
  }

  std::array<unsigned char, 16> v_{};
};

#if defined(COMMON_SCAN_HAS_SSE2)
class Sse2Chunk {
 public:
  static constexpr const char* kName = "sse2";

  static Sse2Chunk none() { return Sse2Chunk(_mm_setzero_si128()); }
  static Sse2Chunk load(const char* p) { return Sse2Chunk(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))); }
  // The first and the last eight bytes (or four, twice), as
  // PortableChunk::load_overlapping places them.
  static Sse2Chunk load_overlapping(const char* p, std::size_t n) {
    if (n >= 8) return Sse2Chunk(_mm_set_epi64x(load_bytes<long long>(p + n - 8), load_bytes<long long>(p)));
    const int first = load_bytes<int>(p), last = load_bytes<int>(p + n - 4);
    return Sse2Chunk(_mm_set_epi32(last, first, last, first));
  }

  Sse2Chunk equal(unsigned char c) const { return Sse2Chunk(_mm_cmpeq_epi8(v_, _mm_set1_epi8(static_cast<char>(c)))); }
  // c < limit exactly when max(c, limit - 1) == limit - 1 (unsigned).
  Sse2Chunk below(unsigned char limit) const {
    if (limit == 0) return none();
    const __m128i top = _mm_set1_epi8(static_cast<char>(limit - 1));
    return Sse2Chunk(_mm_cmpeq_epi8(_mm_max_epu8(v_, top), top));
  }
  // c >= limit exactly when max(c, limit) == c.
  Sse2Chunk at_least(unsigned char limit) const {
    if (limit == 0) return none();
    return Sse2Chunk(_mm_cmpeq_epi8(_mm_max_epu8(v_, _mm_set1_epi8(static_cast<char>(limit))), v_));
  }
  Sse2Chunk signed_below(signed char limit) const { return Sse2Chunk(_mm_cmplt_epi8(v_, _mm_set1_epi8(limit))); }
  Sse2Chunk signed_above(signed char limit) const { return Sse2Chunk(_mm_cmpgt_epi8(v_, _mm_set1_epi8(limit))); }
  Sse2Chunk operator|(Sse2Chunk other) const { return Sse2Chunk(_mm_or_si128(v_, other.v_)); }
  Sse2Chunk operator&(Sse2Chunk other) const { return Sse2Chunk(_mm_and_si128(v_, other.v_)); }
  Sse2Chunk without(Sse2Chunk other) const { return Sse2Chunk(_mm_andnot_si128(other.v_, v_)); }
  unsigned mask() const { return static_cast<unsigned>(_mm_movemask_epi8(v_)); }

 private:
  explicit Sse2Chunk(__m128i v) : v_(v) {}
  template <class T>
  static T load_bytes(const char* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
  }

  __m128i v_;
};
#endif

// The implementation that the program's scans use.
#if defined(COMMON_SCAN_HAS_SSE2) && !defined(MT940_PORTABLE_SCAN)
using NativeChunk = Sse2Chunk;
#else
using NativeChunk = PortableChunk;
#endif

}  // namespace common::scan
