#include "common/utf8.h"

#include <cstdio>
#include <cstring>

#include "common/byte_copy.h"
#include "common/byte_scan.h"
#include "common/char_class.h"

namespace common {
namespace {

constexpr const char* kInvalidStart = "invalid start byte";
constexpr const char* kInvalidContinuation = "invalid continuation byte";
constexpr const char* kUnexpectedEnd = "unexpected end of data";

// Result of checking one multi-byte sequence that starts with a lead byte.
struct SequenceCheck {
  std::size_t length;  // bytes of the sequence, 0 on a fault
  const char* reason;  // set on a fault
};

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Checks the sequence at `s[pos]`, whose first byte is not ASCII. Follows the
// table of well-formed byte sequences of the Unicode standard (3.9, table
// 3-7): the second byte's range depends on the lead byte, which rules out
// overlong forms, surrogates and code points above U+10FFFF.
SequenceCheck check_sequence(const unsigned char* s, std::size_t pos, std::size_t size) {
  const unsigned char lead = s[pos];
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {0, kInvalidStart};  // 80..C1 and F5..FF never start a sequence
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (pos + i >= size) return {0, kUnexpectedEnd};
    const unsigned char b = s[pos + i];
    const bool fits = i == 1 ? (b >= low && b <= high) : is_continuation(b);
    if (!fits) return {0, kInvalidContinuation};
  }
  return {length, nullptr};
}

}  // namespace

namespace {

// Notes the rare characters among the first `count` bytes of a chunk, whose
// bits are set in `bits`, at their offsets in the decoded text from `out`.
void note_rare(RareCharacters& rare, unsigned bits, std::size_t count, std::size_t out) {
  bits &= (1u << count) - 1;
  for (; bits != 0; bits &= bits - 1) rare.add(out + static_cast<std::size_t>(__builtin_ctz(bits)));
}

// The lead bytes C2..DF of two-byte characters, and the continuation
// bytes 80..BF, of a chunk.
byte_scan::detail::Chunk lead_bytes(byte_scan::detail::Chunk chunk) {
  return chunk.signed_above(-63) & chunk.signed_below(-32);
}
byte_scan::detail::Chunk continuation_bytes(byte_scan::detail::Chunk chunk) { return chunk.signed_below(-64); }

// How many of `width` bytes (16 or 32), given by their masks, pass whole as
// ASCII and two-byte characters (Polish letters are): a lead byte before
// each continuation byte, and nothing else from 80 on. A lead byte in the
// last place waits for the next look. 0 when they do not pass.
std::size_t whole_two_byte_take(unsigned high, unsigned lead, unsigned continuation, unsigned width) {
  const unsigned last = 1u << (width - 1);
  if ((high & ~(lead | continuation)) != 0 || continuation != (lead & (last - 1)) << 1) return 0;
  return (lead & last) != 0 ? width - 1 : width;
}

}  // namespace

Utf8Decoding decode_utf8_text(std::span<char> bytes) {
  using byte_scan::detail::Chunk;
  auto* const s = reinterpret_cast<unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t in = 0, out = 0;
  Utf8Decoding result;
  while (in < size) {
    // Thirty-two bytes at a time while they hold no control but line
    // feeds, or CRs right before a line feed, as most of a statement file
    // does (bytes from 80 on are below 20 as signed bytes).
    if (in + 32 <= size) {
      const Chunk first = Chunk::load(bytes.data() + in), second = Chunk::load(bytes.data() + in + 16);
      const auto both = [](Chunk a, Chunk b) { return a.mask() | b.mask() << 16; };
      const unsigned stops = both(first.signed_below(0x20).without(first.equal('\n')),
                                  second.signed_below(0x20).without(second.equal('\n')));
      if (stops == 0) {
        if (out != in) copy_bytes(bytes.data() + out, {bytes.data() + in, 32});
        in += 32;
        out += 32;
        continue;
      }
      const unsigned high = both(first, second);
      if ((stops & ~high) == 0) {
        // A lead byte in the last place is copied along and written again.
        const std::size_t take = whole_two_byte_take(high, both(lead_bytes(first), lead_bytes(second)),
                                                     both(continuation_bytes(first), continuation_bytes(second)), 32);
        if (take != 0) {
          if (out != in) copy_bytes(bytes.data() + out, {bytes.data() + in, 32});
          in += take;
          out += take;
          continue;
        }
      } else if (in - out >= 32 && stops == both(first.equal('\r'), second.equal('\r')) && (stops >> 31) == 0 &&
                 ((stops << 1) & ~both(first.equal('\n'), second.equal('\n'))) == 0) {
        // CR LF: the pieces between the CRs move down from a copy of the
        // 32 bytes, 32 bytes at a time. A move may write up to 32 bytes
        // past its piece; they stay below `in`, which is at least 32 bytes
        // ahead, or among the bytes copied.
        char piece[64] = {};
        std::memcpy(piece, bytes.data() + in, 32);
        std::size_t from = 0;
        for (unsigned bits = stops; bits != 0; bits &= bits - 1) {
          const auto at = static_cast<std::size_t>(__builtin_ctz(bits));
          std::memcpy(bytes.data() + out, piece + from, 32);
          out += at - from;
          from = at + 1;
        }
        std::memcpy(bytes.data() + out, piece + from, 32);
        out += 32 - from;
        in += 32;
        continue;
      }
    }
    // Sixteen bytes at a time while they are ASCII other than CR or
    // two-byte characters; their controls are noted on the way. Decoded
    // text moves down only where CRs went.
    if (in + 16 <= size) {
      const Chunk chunk = Chunk::load(bytes.data() + in);
      const unsigned high = chunk.high_mask();
      // Controls are mostly line feeds, which are passed over in the same
      // look; CRs stop the chunk, the others but tabs are rare characters.
      const unsigned controls = chunk.signed_below(0x20).without(chunk.equal('\n')).mask() & ~high;
      unsigned cr = 0, rare = 0;
      if (controls != 0) {
        cr = chunk.equal('\r').mask();
        rare = controls & ~(cr | chunk.equal('\t').mask());
      }
      if (cr == 0) {
        const std::size_t take =
            high == 0 ? 16 : whole_two_byte_take(high, lead_bytes(chunk).mask(), continuation_bytes(chunk).mask(), 16);
        if (take != 0) {
          if (rare != 0) note_rare(result.rare, rare, take, out);
          if (out != in) copy_bytes(bytes.data() + out, {bytes.data() + in, take});
          in += take;
          out += take;
          continue;
        }
      }
      const unsigned stops = high | cr;
      const std::size_t plain = static_cast<std::size_t>(__builtin_ctz(stops));
      if (rare != 0) note_rare(result.rare, rare, plain, out);
      if (out != in) copy_bytes(bytes.data() + out, {bytes.data() + in, plain});
      in += plain;
      out += plain;
    } else if (s[in] < 0x80 && s[in] != '\r') {
      if (rare_character_at({bytes.data(), size}, in)) result.rare.add(out);
      s[out++] = s[in++];
      continue;
    }
    const unsigned char b = s[in];
    if (b == '\r') {
      s[out++] = '\n';
      in += (in + 1 < size && s[in + 1] == '\n') ? 2 : 1;
      continue;
    }
    // Letters outside ASCII are mostly two bytes long (Polish letters are).
    if (b >= 0xC2 && b <= 0xDF && in + 1 < size && is_continuation(s[in + 1])) {
      s[out] = b;
      s[out + 1] = s[in + 1];
      in += 2;
      out += 2;
      continue;
    }
    const SequenceCheck check = check_sequence(s, in, size);
    if (check.length == 0) {
      result.fault = Utf8Fault{in, b, check.reason};
      break;
    }
    // U+FFFE and U+FFFF are EF BF BE and EF BF BF.
    if (b == 0xEF && s[in + 1] == 0xBF && s[in + 2] >= 0xBE) result.rare.add(out);
    for (std::size_t i = 0; i < check.length; ++i) s[out++] = s[in++];
  }
  result.size = out;
  return result;
}

std::string describe_utf8_fault(std::string_view bytes, const Utf8Fault& fault) {
  std::size_t line = 1, column = 1;
  for (std::size_t pos = 0; pos < fault.offset && pos < bytes.size();) {
    const char c = bytes[pos];
    if (c == '\n' || c == '\r') {
      ++line;
      column = 1;
      pos += (c == '\r' && pos + 1 < fault.offset && bytes[pos + 1] == '\n') ? 2 : 1;
    } else {
      ++column;
      pos += utf8_char_length(bytes, pos);
    }
  }
  char text[160];
  std::snprintf(text, sizeof text, "'utf-8' codec can't decode byte 0x%02x in position %zu: %s (line %zu, column %zu)",
                fault.byte, fault.offset, fault.reason, line, column);
  return text;
}

std::size_t utf8_char_length(std::string_view s, std::size_t pos) {
  const auto b = static_cast<unsigned char>(s[pos]);
  if (b < 0x80) return 1;
  const SequenceCheck check = check_sequence(reinterpret_cast<const unsigned char*>(s.data()), pos, s.size());
  return check.length == 0 ? 1 : check.length;
}

char32_t decode_utf8_at(std::string_view s, std::size_t pos) {
  const auto b = static_cast<unsigned char>(s[pos]);
  if (b < 0x80) return b;
  const std::size_t length = utf8_char_length(s, pos);
  if (length == 1) return b;
  char32_t cp = b & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    cp = (cp << 6) | (static_cast<unsigned char>(s[pos + i]) & 0x3F);
  }
  return cp;
}

}  // namespace common
