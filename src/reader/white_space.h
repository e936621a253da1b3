// White space as the reader's scanning loops test it: the same set as
// common::match_white_space, with ASCII and the bytes that cannot begin a
// white-space character answered from a table, since these loops run over
// every byte of the input.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "common/char_class.h"

namespace reader {

// For each byte: 0 when no white-space character begins with it, 1 for ASCII
// white space, 2 for the lead bytes of non-ASCII white space (C2, E1, E2,
// E3), which need a look at the whole character.
inline constexpr std::array<unsigned char, 256> WHITE_SPACE_START = [] {
  std::array<unsigned char, 256> table{};
  for (int b = '\t'; b <= '\r'; ++b) table[b] = 1;
  for (int b = 0x1C; b <= 0x1F; ++b) table[b] = 1;
  table[' '] = 1;
  table[0xC2] = table[0xE1] = table[0xE2] = table[0xE3] = 2;
  return table;
}();

// Length in bytes of the white-space character at `s[pos]`, 0 when there is
// none or pos is at the end.
inline std::size_t white_space_at(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return 0;
  switch (WHITE_SPACE_START[static_cast<unsigned char>(s[pos])]) {
    case 0: return 0;
    case 1: return 1;
    default: return common::match_white_space(s, pos);
  }
}

// Offset of the first character at or after `pos` that is no white space.
inline std::size_t skip_white_space(std::string_view s, std::size_t pos) {
  while (const std::size_t length = white_space_at(s, pos)) pos += length;
  return pos;
}

// Offset of the first white-space character at or after `pos`, or the end.
inline std::size_t skip_non_white_space(std::string_view s, std::size_t pos) {
  while (pos < s.size()) {
    const unsigned char kind = WHITE_SPACE_START[static_cast<unsigned char>(s[pos])];
    if (kind == 1 || (kind == 2 && common::match_white_space(s, pos) != 0)) break;
    ++pos;  // bytes inside a character never begin white space
  }
  return pos;
}

}  // namespace reader
