// The stages of decode_utf8_text (utf8.h), which checks a text as strict
// UTF-8, folds its line ends into LF and notes its rare characters, in
// place, in one pass. The text is decoded from `in` to `out` (out <= in:
// the decoded text moves down where CRs went). Each stage looks at the
// bytes at `in` and either decodes some of them or leaves them to the next
// stage, the fastest first:
//
//   1. thirty-two bytes of ASCII without controls but LF;
//   2. thirty-two bytes of ASCII and two-byte letters (Polish ones are);
//   3. thirty-two bytes of lines that end in CR LF;
//   4. sixteen bytes of ASCII and two-byte letters, noting rare controls,
//      or the ones before the first byte that needs a closer look;
//   5. one character: a CR, a two-byte letter, any other sequence, checked
//      by the table of well-formed sequences; or the fault.
//
// The stages take the scanning room's implementation as `Impl...`: none for
// the program's own, one for a test that runs them on both.
#pragma once

#include <cstddef>
#include <cstring>
#include <optional>
#include <span>

#include "common/scan/scan.h"
#include "common/text/rare_characters.h"
#include "common/text/utf8.h"
#include "common/text/utf8_sequence.h"

namespace common::utf8_text {

// Where the decoding of a text stands.
struct Cursor {
  char* text;
  std::size_t size;
  std::size_t in = 0;   // the next byte to decode
  std::size_t out = 0;  // the end of the decoded text

  const char* at_in() const { return text + in; }
  // Takes the `taken` bytes at `in`: copies them down to `out` and moves
  // both on.
  [[gnu::always_inline]] void take(std::size_t taken) {
    if (out != in) scan::copy_bytes(text + out, {text + in, taken});
    in += taken;
    out += taken;
  }
  // The same for thirty-two bytes.
  [[gnu::always_inline]] void take_32() {
    if (out != in) scan::copy_bytes(text + out, {text + in, 32});
    in += 32;
    out += 32;
  }
  // The same, copying all thirty-two bytes at `in`, also when one fewer is
  // taken: the byte past the taken ones lands below `in`, where it is
  // written again.
  [[gnu::always_inline]] void take_of_32(std::size_t taken) {
    if (out != in) scan::copy_bytes(text + out, {text + in, 32});
    in += taken;
    out += taken;
  }
};

// The bytes that stop the fast looks: controls other than LF, and the bytes
// from 0x80 on.
using Stops = scan::Minus<scan::ControlOrHigh, scan::AnyOf<'\n'>>;

// Stage 4 notes the ASCII stops but CR and tab as rare characters.
constexpr bool ascii_stops_fit_the_rule() {
  for (unsigned char b = 0; b < 0x80; ++b) {
    if ((Stops::has(b) && b != '\r' && b != '\t') != is_rare_character(b)) return false;
  }
  return true;
}
static_assert(ascii_stops_fit_the_rule());

// How many of `width` bytes (16 or 32), given by their masks, pass whole as
// ASCII and two-byte characters: a lead byte before each continuation byte,
// and nothing else from 0x80 on. A lead byte in the last place waits for
// the next look. 0 when they do not pass.
constexpr std::size_t whole_two_byte_take(unsigned high, unsigned lead, unsigned continuation, unsigned width) {
  const unsigned last = 1u << (width - 1);
  if ((high & ~(lead | continuation)) != 0 || continuation != (lead & (last - 1)) << 1) return 0;
  return (lead & last) != 0 ? width - 1 : width;
}

// Stage 2: of the thirty-two bytes at p, whose stops are all from 0x80 on,
// how many pass whole as ASCII and two-byte letters; 0 when they do not.
template <class... Impl>
[[gnu::always_inline]] inline std::size_t two_byte_take_32(const char* p) {
  return whole_two_byte_take(scan::mask32<scan::High, Impl...>(p), scan::mask32<scan::TwoByteLead, Impl...>(p),
                             scan::mask32<scan::Continuation, Impl...>(p), 32);
}

// Stage 3: whether the stops of the thirty-two bytes at p are all CRs
// that stand right before an LF among them.
template <class... Impl>
[[gnu::always_inline]] inline bool only_crs_before_lfs_32(const char* p, unsigned stops) {
  return stops == scan::mask32<scan::AnyOf<'\r'>, Impl...>(p) && (stops >> 31) == 0 &&
         ((stops << 1) & ~scan::mask32<scan::AnyOf<'\n'>, Impl...>(p)) == 0;
}

// Stage 3's move: the pieces between the CRs go down from a copy of the
// thirty-two bytes, thirty-two bytes at a time. A move may write up to 32
// bytes past its piece; they stay below `in`, which is at least 32 bytes
// ahead, or among the bytes copied.
[[gnu::always_inline]] inline void move_crlf_lines_32(Cursor& c, unsigned crs) {
  char piece[64] = {};
  std::memcpy(piece, c.at_in(), 32);
  std::size_t from = 0;
  scan::for_each_bit(crs, [&](std::size_t at) {
    scan::copy_fixed<32>(c.text + c.out, piece + from);
    c.out += at - from;
    from = at + 1;
  });
  scan::copy_fixed<32>(c.text + c.out, piece + from);
  c.out += 32 - from;
  c.in += 32;
}

// Stages 1 to 3 on the thirty-two bytes at `in`; false when none of them
// takes any.
template <class... Impl>
[[gnu::always_inline]] inline bool decode_32(Cursor& c) {
  const char* const p = c.at_in();
  const unsigned stops = scan::mask32<Stops, Impl...>(p);
  if (stops == 0) {
    c.take_32();
    return true;
  }
  if ((stops & ~scan::mask32<scan::High, Impl...>(p)) == 0) {
    // A lead byte in the last place is copied along and written again.
    const std::size_t taken = two_byte_take_32<Impl...>(p);
    if (taken == 0) return false;
    c.take_of_32(taken);
    return true;
  }
  if (c.in - c.out < 32 || !only_crs_before_lfs_32<Impl...>(p, stops)) return false;
  move_crlf_lines_32(c, stops);
  return true;
}

// Stage 4: the sixteen bytes at `in`, while they are ASCII other than CR
// or two-byte characters, whose rare controls are noted on the way; else
// the bytes before the first CR or byte from 0x80 on. True when the whole
// look is taken.
template <class... Impl>
[[gnu::always_inline]] inline bool decode_16(Cursor& c, RareCharacters& rare) {
  const char* const p = c.at_in();
  const unsigned high = scan::mask16<scan::High, Impl...>(p);
  // Controls are mostly line feeds, which pass; CRs stop the look, the
  // others but tabs are rare characters.
  const unsigned controls = scan::mask16<Stops, Impl...>(p) & ~high;
  unsigned cr = 0, rare_bits = 0;
  if (controls != 0) {
    cr = scan::mask16<scan::AnyOf<'\r'>, Impl...>(p);
    rare_bits = controls & ~(cr | scan::mask16<scan::AnyOf<'\t'>, Impl...>(p));
  }
  std::size_t taken = 0;
  if (cr == 0) {
    taken = high == 0 ? 16
                      : whole_two_byte_take(high, scan::mask16<scan::TwoByteLead, Impl...>(p),
                                            scan::mask16<scan::Continuation, Impl...>(p), 16);
  }
  const bool whole = taken != 0;
  if (!whole) taken = scan::lowest_bit(high | cr);
  if (rare_bits != 0) {
    scan::for_each_bit(rare_bits & scan::low_bits(taken), [&](std::size_t at) { rare.add(c.out + at); });
  }
  c.take(taken);
  return whole;
}

// Stage 5: the one character at `in`. Returns its fault, if it is none.
// Kept out of the loop of the looks, which pass over most text.
[[gnu::noinline]] inline std::optional<Utf8Fault> decode_one(Cursor& c, RareCharacters& rare) {
  auto* const s = reinterpret_cast<unsigned char*>(c.text);
  const unsigned char b = s[c.in];
  if (b < 0x80 && b != '\r') {
    if (rare_character_at({c.text, c.size}, c.in)) rare.add(c.out);
    s[c.out++] = s[c.in++];
    return std::nullopt;
  }
  if (b == '\r') {
    s[c.out++] = '\n';
    c.in += (c.in + 1 < c.size && s[c.in + 1] == '\n') ? 2 : 1;
    return std::nullopt;
  }
  // Letters outside ASCII are mostly two bytes long (Polish letters are).
  if (b >= 0xC2 && b <= 0xDF && c.in + 1 < c.size && (s[c.in + 1] & 0xC0) == 0x80) {
    s[c.out] = b;
    s[c.out + 1] = s[c.in + 1];
    c.in += 2;
    c.out += 2;
    return std::nullopt;
  }
  // Any other sequence, or the fault.
  const Utf8SequenceCheck check = check_utf8_sequence(s, c.in, c.size);
  if (check.length == 0) return Utf8Fault{c.in, b, check.reason};
  if (check.length == 3 && rare_character_at({c.text, c.size}, c.in)) rare.add(c.out);
  for (std::size_t i = 0; i < check.length; ++i) s[c.out++] = s[c.in++];
  return std::nullopt;
}

// The whole text, stage by stage.
template <class... Impl>
Utf8Decoding decode(std::span<char> bytes) {
  Cursor c{bytes.data(), bytes.size()};
  Utf8Decoding result;
  while (c.in < c.size) {
    if (c.in + 32 <= c.size && decode_32<Impl...>(c)) continue;
    if (c.in + 16 <= c.size && decode_16<Impl...>(c, result.rare)) continue;
    if (c.in >= c.size) break;
    if (std::optional<Utf8Fault> fault = decode_one(c, result.rare)) {
      result.fault = fault;
      break;
    }
  }
  result.size = c.out;
  return result;
}

}  // namespace common::utf8_text
