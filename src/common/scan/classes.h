// Classes of bytes, and the masks of the bytes of a class among sixteen or
// thirty-two bytes. Each class says twice which bytes belong to it: byte by
// byte (`has`, the rule), and sixteen bytes at once (`in`, for either
// implementation of chunk.h). The unit tests hold the two against each
// other for every byte at every place.
#pragma once

#include <cstddef>

#include "common/scan/chunk.h"

namespace common::scan {

// The bytes below `Limit`; none for a limit of 0.
template <unsigned char Limit>
struct Below {
  static constexpr bool has(unsigned char b) { return b < Limit; }
  template <class Chunk>
  static Chunk in(Chunk c) {
    return c.below(Limit);
  }
};

// The bytes from `Limit` on; none for a limit of 0.
template <unsigned char Limit>
struct AtLeast {
  static constexpr bool has(unsigned char b) { return Limit != 0 && b >= Limit; }
  template <class Chunk>
  static Chunk in(Chunk c) {
    return c.at_least(Limit);
  }
};

// The bytes `Bytes`; none when there are none.
template <unsigned char... Bytes>
struct AnyOf {
  static constexpr bool has(unsigned char b) { return ((b == Bytes) || ...); }
  template <class Chunk>
  static Chunk in([[maybe_unused]] Chunk c) {
    if constexpr (sizeof...(Bytes) == 0) {
      return Chunk::none();
    } else {
      return (c.equal(Bytes) | ...);
    }
  }
};

// The bytes from 0x80 on: those of UTF-8 sequences.
struct High {
  static constexpr bool has(unsigned char b) { return b >= 0x80; }
  template <class Chunk>
  static Chunk in(Chunk c) {
    return c;  // a chunk's mask is its bytes' high bits
  }
};

// The bytes below the space or from 0x80 on: the controls and the bytes of
// UTF-8 sequences, in one comparison (they are below 0x20 as signed bytes).
struct ControlOrHigh {
  static constexpr bool has(unsigned char b) { return b < 0x20 || b >= 0x80; }
  template <class Chunk>
  static Chunk in(Chunk c) {
    return c.signed_below(0x20);
  }
};

// The lead bytes C2..DF of two-byte UTF-8 characters (Polish letters are).
struct TwoByteLead {
  static constexpr bool has(unsigned char b) { return b >= 0xC2 && b <= 0xDF; }
  template <class Chunk>
  static Chunk in(Chunk c) {
    return c.signed_above(-63) & c.signed_below(-32);
  }
};

// The continuation bytes 80..BF of UTF-8 sequences.
struct Continuation {
  static constexpr bool has(unsigned char b) { return b >= 0x80 && b <= 0xBF; }
  template <class Chunk>
  static Chunk in(Chunk c) {
    return c.signed_below(-64);
  }
};

// The bytes of any of `Classes`.
template <class... Classes>
struct Union {
  static constexpr bool has(unsigned char b) { return (Classes::has(b) || ...); }
  template <class Chunk>
  static Chunk in(Chunk c) {
    return (Classes::in(c) | ...);
  }
};

// The bytes of `Class` but not of `Except`.
template <class Class, class Except>
struct Minus {
  static constexpr bool has(unsigned char b) { return Class::has(b) && !Except::has(b); }
  template <class Chunk>
  static Chunk in(Chunk c) {
    return Class::in(c).without(Except::in(c));
  }
};

// The bytes of `Class` among the sixteen bytes at `p`, one bit per byte,
// the first byte lowest.
template <class Class, class Chunk = NativeChunk>
unsigned mask16(const char* p) {
  return Class::in(Chunk::load(p)).mask();
}

// The same for the thirty-two bytes at `p`.
template <class Class, class Chunk = NativeChunk>
unsigned mask32(const char* p) {
  return mask16<Class, Chunk>(p) | mask16<Class, Chunk>(p + 16) << 16;
}

// The same for the `n` bytes at `p`, 4 to 16 of them, read without going
// beyond them: whether any belongs to `Class`.
template <class Class, class Chunk = NativeChunk>
bool any_in_short(const char* p, std::size_t n) {
  return Class::in(Chunk::load_overlapping(p, n)).mask() != 0;
}

}  // namespace common::scan
