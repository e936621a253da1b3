// The white-space folding kernel, for every instruction set (included like
// generic/line_starts.h): the words of a text joined by single spaces,
// sixty-four bytes at a time, then sixteen. Needs the implementation's
// `Block` with equal(c) and white_space_leads() (the bytes below 0x20 and
// the lead bytes of non-ASCII white space: C2, E1, E2, E3), its `Look16`
// with the same when it looks at the last bytes sixteen at a time
// (Block::kShortLooks), and what generic/white_space_runs.h needs.

#include "common/scan/generic/white_space_runs.h"

// The bytes at which white space other than one plain space may begin: the
// bytes below U+0020 (the space is not below), the lead bytes of non-ASCII
// white space, and the first of two spaces in a row; `next_is_space` tells
// whether the byte after the block is a space.
[[gnu::always_inline]] inline std::uint64_t irregular_starts(const Block& block, bool next_is_space) {
  const std::uint64_t space = block.equal(' ');
  const std::uint64_t space_after = (space >> 1) | (static_cast<std::uint64_t>(next_is_space) << 63);
  return block.white_space_leads() | (space & space_after);
}

// The same for the sixteen bytes of a look.
[[gnu::always_inline]] inline std::uint32_t irregular_starts_16(const Look16& look, bool next_is_space) {
  const std::uint32_t space = look.equal(' ');
  const std::uint32_t space_after = (space >> 1) | (static_cast<std::uint32_t>(next_is_space) << 15);
  return look.white_space_leads() | (space & space_after);
}

// The bytes from `pos` on that the next look covers (`taken` of them), and
// among them the places where white space may begin (`stops`). The bytes
// before the first stop are copied to `out`; a whole block's copy goes on
// past it (the output never runs ahead of the input: a run of white space
// gives one space at most, so the copy stays within the room of the
// text's size, and the next copy overwrites what follows a stop).
struct NextLook {
  std::uint64_t stops;
  std::size_t taken;
};

[[gnu::always_inline]] inline NextLook next_look(const char* s, std::size_t size, std::size_t pos, char* out) {
  const std::size_t left = size - pos;
  if (left > 64) {
    __builtin_memcpy(out, s + pos, 64);
    return {irregular_starts(Block(s + pos), s[pos + 64] == ' '), 64};
  }
  if (Block::kShortLooks && left > 16) {
    // Where a block costs four looks: short texts, and the end of long
    // ones, sixteen bytes a look.
    __builtin_memcpy(out, s + pos, 16);
    return {irregular_starts_16(Look16(s + pos), s[pos + 16] == ' '), 16};
  }
  // The last bytes: the text's last block or look, or a copy of a short
  // text padded with 0xFF, which is no stop. Only the bytes before the
  // first stop are written.
  std::uint64_t stops;
  if (!Block::kShortLooks) {
    if (size >= 64) {
      stops = irregular_starts(Block(s + size - 64), false) >> (64 - left);
    } else {
      char padded[64];
      __builtin_memset(padded, 0xFF, 64);
      __builtin_memcpy(padded, s, size);
      stops = irregular_starts(Block(padded), false) >> pos;
    }
  } else if (size >= 16) {
    stops = irregular_starts_16(Look16(s + size - 16), false) >> (16 - left);
  } else {
    char padded[16];
    __builtin_memset(padded, 0xFF, 16);
    __builtin_memcpy(padded, s, size);
    stops = irregular_starts_16(Look16(padded), false) >> pos;
  }
  __builtin_memcpy(out, s + pos, stops == 0 ? left : static_cast<std::size_t>(__builtin_ctzll(stops)));
  return {stops, left};
}

std::size_t collapse_white_space(const char* s, std::size_t size, char* out) {
  char* const out_begin = out;
  std::size_t pos = white_space_end(s, size, 0);
  // Single spaces between words stand in the text as they are copied.
  while (pos < size) {
    const NextLook look = next_look(s, size, pos, out);
    if (look.stops == 0) {
      out += look.taken;
      pos += look.taken;
      continue;
    }
    const auto at = static_cast<std::size_t>(__builtin_ctzll(look.stops));
    out += at;
    pos += at;
    if (!pass_stop(s, size, pos, out, out_begin)) break;
  }
  return folded_size(out_begin, out);
}
