// The implementation in plain C++, for any machine: eight bytes at a time
// in a 64-bit word.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/scan/isa/baseline_calls.h"
#include "common/scan/isa/implementations.h"
#include "common/text/char_class.h"
#include "common/text/rare_characters.h"

namespace common::scan {
namespace portable {
namespace {

constexpr std::uint64_t kEach = 0x0101010101010101u;
constexpr std::uint64_t kHigh = 0x80 * kEach;

// 0x80 in each byte of `word` that is 0, and 0 in the others: a byte's low
// seven bits plus 0x7F reach bit 7 exactly when they are not all 0, with no
// carry into the next byte.
inline std::uint64_t zero_bytes(std::uint64_t word) {
  return ~(((word & (0x7F * kEach)) + 0x7F * kEach) | word) & kHigh;
}

// 0x80 in each byte below `limit`, which is 1 to 0x80: its high bit is
// clear, and its low seven bits are below the limit (setting each byte's
// high bit first keeps the subtraction from borrowing across bytes).
inline std::uint64_t bytes_below(std::uint64_t word, unsigned char limit) {
  return ~((word | kHigh) - limit * kEach) & ~word & kHigh;
}

// 0x80 in each byte from 0x80 to 0xBF (bit 7 set, bit 6 clear).
inline std::uint64_t continuation_bytes(std::uint64_t word) { return word & ~(word << 1) & kHigh; }

// 0x80 in each byte from 0xC2 to 0xDF: bits 7 and 6 set, bit 5 clear, and
// not C0 or C1 (some of bits 1 to 4 set; adding 0x7F to them reaches bit 7
// without a carry).
inline std::uint64_t two_byte_lead_bytes(std::uint64_t word) {
  return word & (word << 1) & ~(word << 2) & ((word & (0x1E * kEach)) + 0x7F * kEach) & kHigh;
}

// Eight bytes loaded as they stand, as a word whose lowest byte is the first.
inline std::uint64_t first_byte_lowest(std::uint64_t raw) {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return __builtin_bswap64(raw);
#else
  return raw;
#endif
}

// For a word of ASCII bytes (all below 0x80), where a byte plus 0x60 or
// 0x7F never carries into the next: 0x80 in each byte below 0x20 (those
// that adding 0x60 leaves below 0x80), and in each byte that is 0.
inline std::uint64_t ascii_controls(std::uint64_t word) { return ~(word + 0x60 * kEach) & kHigh; }
inline std::uint64_t ascii_zero_bytes(std::uint64_t word) { return ~(word + 0x7F * kEach) & kHigh; }

// The place of the first byte marked 0x80 in a word of marks, not 0.
inline std::size_t first_marked(std::uint64_t marks) { return static_cast<std::size_t>(__builtin_ctzll(marks)) / 8; }

// The eight bytes' high bits as the low eight bits, the first byte lowest:
// the multiplication moves byte i's bit to bit 56 + i, and no two of its
// partial products meet.
inline std::uint64_t byte_bits(std::uint64_t high_bits) { return ((high_bits >> 7) * 0x0102040810204080u) >> 56; }

// `kWords` words of eight bytes; the first byte is the lowest bit of a mask
// on every machine.
template <int kWords>
class Words {
 public:
  explicit Words(const char* p) {
    __builtin_memcpy(words_, p, 8 * kWords);
    for (std::uint64_t& word : words_) word = first_byte_lowest(word);
  }
  std::uint64_t equal(unsigned char c) const {
    return gather([c](std::uint64_t w) { return zero_bytes(w ^ (c * kEach)); });
  }
  std::uint64_t high() const {
    return gather([](std::uint64_t w) { return w & kHigh; });
  }
  std::uint64_t controls_or_high() const {
    return gather([](std::uint64_t w) { return bytes_below(w, 0x20) | (w & kHigh); });
  }
  std::uint64_t controls_but_lf_or_high() const {
    return gather(
        [](std::uint64_t w) { return (bytes_below(w, 0x20) | (w & kHigh)) & ~zero_bytes(w ^ ('\n' * kEach)); });
  }
  std::uint64_t continuations() const { return gather(continuation_bytes); }
  std::uint64_t two_byte_leads() const { return gather(two_byte_lead_bytes); }

 private:
  template <class Test>
  std::uint64_t gather(Test test) const {
    std::uint64_t mask = 0;
    for (int w = 0; w < kWords; ++w) mask |= byte_bits(test(words_[w])) << (w * 8);
    return mask;
  }

  std::uint64_t words_[kWords];
};

// A look at 8 * kWords bytes with 32-bit masks: sixteen or thirty-two bytes.
template <int kWords>
class Look {
 public:
  explicit Look(const char* p) : words_(p) {}
  std::uint32_t equal(unsigned char c) const { return static_cast<std::uint32_t>(words_.equal(c)); }
  std::uint32_t high() const { return static_cast<std::uint32_t>(words_.high()); }
  std::uint32_t controls_or_high() const { return static_cast<std::uint32_t>(words_.controls_or_high()); }
  std::uint32_t controls_but_lf_or_high() const { return static_cast<std::uint32_t>(words_.controls_but_lf_or_high()); }
  std::uint32_t continuations() const { return static_cast<std::uint32_t>(words_.continuations()); }
  std::uint32_t two_byte_leads() const { return static_cast<std::uint32_t>(words_.two_byte_leads()); }

 private:
  Words<kWords> words_;
};
using Look32 = Look<4>;
using Look16 = Look<2>;

#include "common/scan/generic/utf8_decode.h"
#include "common/scan/generic/white_space_runs.h"

// A word of eight bytes costs about what a look at sixteen does, and the
// texts are short: the plain implementation walks words where it can, and
// gathers masks only for the looks of the decoder's rarer stages.
//
// Lines are tens of bytes long: the C library's memchr, tuned for each
// machine, finds each line feed, and the first byte of each line is checked
// on its own.
std::size_t line_starts_with(const char* text, std::size_t from, std::size_t to, unsigned char first,
                             unsigned char second, std::size_t* out) {
  if (from >= to) return 0;
  std::size_t* const begin = out;
  const auto visit = [&](std::size_t place) {
    const auto byte = static_cast<unsigned char>(text[place]);
    if (byte == first || byte == second) *out++ = place;
  };
  if (from == 0 || text[from - 1] == '\n') visit(from);
  const char* const end = text + to;
  for (const char* p = text + from;;) {
    const auto* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
    if (lf == nullptr || lf + 1 == end) break;
    p = lf + 1;
    visit(static_cast<std::size_t>(p - text));
  }
  return static_cast<std::size_t>(out - begin);
}

// The places among the eight bytes of `word` where white space other than
// one plain space may begin (0x80 in their bytes): the bytes below U+0020,
// the lead bytes of non-ASCII white space (C2, E1 to E3), and the first of
// two spaces in a row; `next_is_space` tells whether the byte after the
// word is a space.
inline std::uint64_t irregular_word_starts(std::uint64_t word, bool next_is_space) {
  const std::uint64_t space = zero_bytes(word ^ (' ' * kEach));
  std::uint64_t starts = bytes_below(word, 0x20) | (space & ((space >> 8) | (std::uint64_t{next_is_space} << 63)));
  if ((word & kHigh) != 0) {
    const std::uint64_t from_e0 = word ^ (0xE0 * kEach);
    starts |= zero_bytes(word ^ (0xC2 * kEach)) | (bytes_below(from_e0, 4) & ~zero_bytes(from_e0));
  }
  return starts;
}

std::size_t collapse_white_space(const char* s, std::size_t size, char* out) {
  char* const out_begin = out;
  std::size_t pos = white_space_end(s, size, 0);
  // Single spaces between words stand in the text as they are copied; a
  // word's copy goes on past a stop (the output never runs ahead of the
  // input, and the next copy overwrites what follows the stop).
  while (pos < size) {
    if (size - pos > 16) {
      // Sixteen bytes of ASCII, the usual case, in one test: a stop is a
      // control, or a space whose next byte is one too (the two bytes
      // or'ed, each xor'ed with a space first, make 0).
      std::uint64_t raw[2];
      __builtin_memcpy(raw, s + pos, 16);
      __builtin_memcpy(out, raw, 16);
      const std::uint64_t w0 = first_byte_lowest(raw[0]), w1 = first_byte_lowest(raw[1]);
      if (((w0 | w1) & kHigh) == 0) {
        const std::uint64_t x0 = w0 ^ (' ' * kEach), x1 = w1 ^ (' ' * kEach);
        const std::uint64_t pairs0 = x0 | (x0 >> 8) | (x1 << 56);
        const std::uint64_t pairs1 = x1 | (x1 >> 8) | (std::uint64_t{s[pos + 16] != ' '} << 56);
        const std::uint64_t stops0 = ascii_controls(w0) | ascii_zero_bytes(pairs0);
        const std::uint64_t stops1 = ascii_controls(w1) | ascii_zero_bytes(pairs1);
        if ((stops0 | stops1) == 0) {
          pos += 16;
          out += 16;
          continue;
        }
        const std::size_t taken = stops0 != 0 ? first_marked(stops0) : 8 + first_marked(stops1);
        pos += taken;
        out += taken;
        if (!pass_stop(s, size, pos, out, out_begin)) break;
        continue;
      }
    }
    if (size - pos > 8) {
      std::uint64_t raw;
      __builtin_memcpy(&raw, s + pos, 8);
      __builtin_memcpy(out, &raw, 8);
      const std::uint64_t stops = irregular_word_starts(first_byte_lowest(raw), s[pos + 8] == ' ');
      const std::size_t taken = stops == 0 ? 8 : first_marked(stops);
      pos += taken;
      out += taken;
      if (stops == 0) continue;
    } else {
      // The last bytes, one at a time: a byte that begins no white space,
      // or a single space before one, is copied as it is.
      const char c = s[pos];
      if (white_space_start(c) == 0 || (c == ' ' && pos + 1 < size && white_space_start(s[pos + 1]) == 0)) {
        *out++ = c;
        ++pos;
        continue;
      }
    }
    if (!pass_stop(s, size, pos, out, out_begin)) break;
  }
  return folded_size(out_begin, out);
}

// 0x80 in the first byte of `word` that is from 0x80 on or a control other
// than LF, and perhaps in bytes after it; 0 when there is none. For an
// ASCII byte b, x = b ^ LF is below 0x20 exactly when b is a control, and
// 0 for LF: adding 0x60 leaves it below 0x80, adding 0x7F does not. A byte
// from 0x80 on is marked as it is, and its carries reach only the bytes
// after it.
inline std::uint64_t ascii_stops(std::uint64_t word) {
  const std::uint64_t x = word ^ ('\n' * kEach);
  return (word | (~(x + 0x60 * kEach) & (x + 0x7F * kEach))) & kHigh;
}

// 0x80 in each byte of `word` that is a control other than LF, for any
// bytes.
inline std::uint64_t controls_but_lf(std::uint64_t word) {
  return bytes_below(word, 0x20) & ~zero_bytes(word ^ ('\n' * kEach));
}

// How many of the sixteen bytes of `w0` and `w1` pass as ASCII without
// controls but LF and whole two-byte characters: 16, or 15 when a lead
// byte stands last and waits for the next step; 0 when they do not pass.
[[gnu::always_inline]] inline std::size_t plain_take(std::uint64_t w0, std::uint64_t w1) {
  if (((w0 | w1) & kHigh) == 0) return (ascii_stops(w0) | ascii_stops(w1)) == 0 ? 16 : 0;
  if ((controls_but_lf(w0) | controls_but_lf(w1)) != 0) return 0;
  const std::uint64_t lead0 = two_byte_lead_bytes(w0), lead1 = two_byte_lead_bytes(w1);
  const std::uint64_t cont0 = continuation_bytes(w0), cont1 = continuation_bytes(w1);
  // Nothing from 0x80 on but leads and continuations, each continuation
  // right after a lead and each lead but the last before one.
  if (((w0 & kHigh & ~(lead0 | cont0)) | (w1 & kHigh & ~(lead1 | cont1))) != 0) return 0;
  if (cont0 != lead0 << 8 || cont1 != ((lead1 << 8) | (lead0 >> 56))) return 0;
  return 16 - static_cast<std::size_t>(lead1 >> 63);
}

// Sixteen bytes a step while they are ASCII without controls but LF, or
// whole two-byte characters (Polish letters are), the bulk of a statement
// file; no copy while the text has not moved (no CR LF met yet). Stops at
// the sixteen bytes that hold anything else, or with fewer than sixteen
// left.
// The CR of a CR LF ends the step in the ASCII bytes before it, which are
// taken; the CR is dropped and the text moves from there on, so the steps
// go on moving. Returns false when the look stops at anything else.
template <bool kMoving>
[[gnu::always_inline]] inline bool take_plain_steps(Cursor& c) {
  std::size_t in = c.in, out = c.out;
  for (const std::size_t last = c.size - 16; in <= last;) {
    std::uint64_t raw[2];
    __builtin_memcpy(raw, c.text + in, 16);
    const std::uint64_t w0 = first_byte_lowest(raw[0]), w1 = first_byte_lowest(raw[1]);
    const std::size_t taken = plain_take(w0, w1);
    if (taken != 0) {
      // A lead byte in the last place is copied along and written again.
      if constexpr (kMoving) __builtin_memcpy(c.text + out, raw, 16);
      in += taken;
      out += taken;
      continue;
    }
    if (((w0 | w1) & kHigh) != 0) break;
    const std::uint64_t stops0 = ascii_stops(w0);
    const std::size_t cr = stops0 != 0 ? first_marked(stops0) : 8 + first_marked(ascii_stops(w1));
    if (c.text[in + cr] != '\r' || in + cr + 1 >= c.size || c.text[in + cr + 1] != '\n') break;
    // Only the bytes before the CR are written: a copy of all sixteen
    // could reach bytes not yet read.
    if (cr != 0) copy_down(c.text + out, c.text + in, cr);
    c.in = in + cr + 1;
    c.out = out + cr;
    return true;
  }
  c.in = in;
  c.out = out;
  return false;
}

[[gnu::always_inline]] inline void take_plain_runs(Cursor& c) {
  if (c.out == c.in && !take_plain_steps<false>(c)) return;
  while (take_plain_steps<true>(c)) {
  }
}

// What take_ascii_16 did with the sixteen bytes at `in`.
enum class AsciiLook {
  taken,      // all of them, or those before a CR LF and its CR: go on
  stopped,    // those before a control other than LF: the looks go on
  not_ascii,  // none: a byte from 0x80 on is among them
};

// Sixteen bytes of ASCII, the usual case, in one test: they pass whole
// when their only control is LF, and up to their first control otherwise;
// the CR of a CR LF there is dropped.
[[gnu::always_inline]] inline AsciiLook take_ascii_16(Cursor& c) {
  std::uint64_t raw[2];
  __builtin_memcpy(raw, c.text + c.in, 16);
  if (((raw[0] | raw[1]) & kHigh) != 0) return AsciiLook::not_ascii;
  const std::uint64_t w0 = first_byte_lowest(raw[0]), w1 = first_byte_lowest(raw[1]);
  const std::uint64_t stops0 = ascii_controls(w0) & ~ascii_zero_bytes(w0 ^ ('\n' * kEach));
  const std::uint64_t stops1 = ascii_controls(w1) & ~ascii_zero_bytes(w1 ^ ('\n' * kEach));
  if ((stops0 | stops1) == 0) {
    if (c.out != c.in) __builtin_memcpy(c.text + c.out, raw, 16);
    c.in += 16;
    c.out += 16;
    return AsciiLook::taken;
  }
  // Only the bytes before the control are written: a copy of all sixteen
  // could reach bytes not yet read.
  const std::size_t taken = stops0 != 0 ? first_marked(stops0) : 8 + first_marked(stops1);
  if (c.out != c.in && taken != 0) copy_down(c.text + c.out, c.text + c.in, taken);
  c.in += taken;
  c.out += taken;
  if (c.text[c.in] != '\r' || c.in + 1 >= c.size || c.text[c.in + 1] != '\n') return AsciiLook::stopped;
  ++c.in;
  return AsciiLook::taken;
}

// The plain bytes at `in`, a word at a time: ASCII without controls but LF,
// whole two-byte characters (a lead byte in the last place waits for the
// next word), and the CR of each CR LF, which is dropped. Whether any were
// taken; the looks take over at any other byte.
[[gnu::always_inline]] inline bool take_words(Cursor& c) {
  const std::size_t start = c.in;
  while (c.size - c.in >= 8) {
    if (c.size - c.in >= 16) {
      take_plain_runs(c);
      if (c.size - c.in < 16) continue;
      const AsciiLook look = take_ascii_16(c);
      if (look == AsciiLook::taken) continue;
      if (look == AsciiLook::stopped) break;
    }
    std::uint64_t raw;
    __builtin_memcpy(&raw, c.text + c.in, 8);
    const std::uint64_t word = first_byte_lowest(raw);
    // The bytes before the first control but LF.
    const std::uint64_t controls = bytes_below(word, 0x20) & ~zero_bytes(word ^ ('\n' * kEach));
    const std::size_t plain = controls == 0 ? 8 : first_marked(controls);
    const std::uint64_t in_plain = plain == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * plain)) - 1;
    std::size_t taken = plain;
    if (const std::uint64_t high = word & kHigh & in_plain; high != 0) {
      const std::uint64_t lead = two_byte_lead_bytes(word) & in_plain;
      const std::uint64_t continuation = continuation_bytes(word) & in_plain;
      const std::uint64_t lead_after = lead << 8;  // where each lead's continuation must stand
      if ((high & ~(lead | continuation)) != 0 || continuation != (lead_after & in_plain)) break;
      if (plain == 8 && (lead >> 63) != 0) {
        taken = 7;
      } else if ((lead_after & ~in_plain) != 0) {
        break;  // a lead byte right before a control
      }
    }
    if (plain == 8) {
      // A lead byte in the last place is copied along: it lands below `in`,
      // where it is written again.
      if (c.out != c.in) __builtin_memcpy(c.text + c.out, &raw, 8);
      c.in += taken;
      c.out += taken;
      continue;
    }
    // Before a control only the bytes before it are written: the CR of a
    // CR LF is passed, and a whole word's copy would reach the bytes after
    // it.
    if (c.out != c.in && taken != 0) copy_down(c.text + c.out, c.text + c.in, taken);
    c.in += taken;
    c.out += taken;
    if (((word >> (8 * plain)) & 0xFF) != '\r' || c.in + 1 >= c.size || c.text[c.in + 1] != '\n') break;
    ++c.in;
  }
  return c.in != start;
}

bool decode_utf8(Utf8Run* run) { return decode_looking(run, take_words); }

}  // namespace
}  // namespace portable

const Kernels portable_kernels = {"portable",
                                  InstructionSet::portable,
                                  portable::line_starts_with,
                                  portable::collapse_white_space,
                                  portable::decode_utf8,
                                  portable::decode_utf8_look_32};

}  // namespace common::scan
