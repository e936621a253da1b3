// A plain UTF-8 decoder for the fuzz targets, written from the definition of
// well-formed UTF-8 rather than from the table that src/common/text/utf8.cc
// follows: a lead byte announces the length by its high bits, and after each
// byte the decoder asks whether any code point that the bytes so far can
// still become is a valid one (at least the smallest code point of that
// length, at most U+10FFFF, no surrogate). The first byte that makes the
// answer "no" is the fault: the lead byte itself ("invalid start byte") or a
// later one ("invalid continuation byte"). This reproduces the reasons of
// Python's strict decoder, which the program's messages follow.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct RefChar {
  char32_t cp = 0;         // the code point, or the byte itself when ill-formed
  std::size_t length = 1;  // bytes taken
  bool well_formed = false;
  const char* reason = nullptr;  // why not, when ill-formed
};

// Whether some code point in [low, high] is valid for a sequence of
// `length` bytes.
inline bool can_still_be_valid(char32_t low, char32_t high, std::size_t length) {
  const char32_t smallest = length == 1 ? 0 : length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  const char32_t a = low > smallest ? low : smallest;
  const char32_t b = high < 0x10FFFF ? high : 0x10FFFF;
  if (a > b) return false;
  return !(a >= 0xD800 && b <= 0xDFFF);
}

// The character that starts at s[pos]. An ill-formed sequence is reported
// as its first byte, one byte long.
inline RefChar ref_char_at(std::string_view s, std::size_t pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  RefChar bad{lead, 1, false, nullptr};
  std::size_t length;
  char32_t value;
  if (lead < 0x80) return {lead, 1, true, nullptr};
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
  } else {
    bad.reason = "invalid start byte";
    return bad;
  }
  // Range of the code points the bytes read so far can still become.
  auto feasible = [&](std::size_t bytes_read) {
    const std::size_t missing_bits = 6 * (length - bytes_read);
    const char32_t low = value << missing_bits;
    const char32_t high = low | ((char32_t{1} << missing_bits) - 1);
    return can_still_be_valid(low, high, length);
  };
  if (!feasible(1)) {
    bad.reason = "invalid start byte";
    return bad;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (pos + i >= s.size()) {
      bad.reason = "unexpected end of data";
      return bad;
    }
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) {
      bad.reason = "invalid continuation byte";
      return bad;
    }
    value = (value << 6) | (b & 0x3F);
    if (!feasible(i + 1)) {
      bad.reason = "invalid continuation byte";
      return bad;
    }
  }
  return {value, length, true, nullptr};
}

struct RefDecoded {
  std::string text;                   // decoded text up to the fault, universal line ends
  std::vector<char32_t> code_points;  // of the bytes before the fault
  std::optional<std::size_t> fault_offset;
  unsigned char fault_byte = 0;
  const char* fault_reason = nullptr;
  std::size_t fault_line = 1, fault_column = 1;
};

inline RefDecoded ref_decode(std::string_view bytes) {
  RefDecoded result;
  std::size_t pos = 0;
  std::size_t line = 1, column = 1;
  while (pos < bytes.size()) {
    const RefChar c = ref_char_at(bytes, pos);
    if (!c.well_formed) {
      result.fault_offset = pos;
      result.fault_byte = static_cast<unsigned char>(bytes[pos]);
      result.fault_reason = c.reason;
      result.fault_line = line;
      result.fault_column = column;
      return result;
    }
    result.code_points.push_back(c.cp);
    if (c.cp == '\r') {
      result.text += '\n';
      if (pos + 1 < bytes.size() && bytes[pos + 1] == '\n') {
        result.code_points.push_back('\n');
        ++pos;
      }
      ++line;
      column = 1;
    } else {
      result.text.append(bytes.substr(pos, c.length));
      if (c.cp == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    pos += c.length;
  }
  return result;
}

inline std::string ref_fault_description(const RefDecoded& decoded) {
  char text[200];
  std::snprintf(text, sizeof text, "'utf-8' codec can't decode byte 0x%02x in position %zu: %s (line %zu, column %zu)",
                decoded.fault_byte, *decoded.fault_offset, decoded.fault_reason, decoded.fault_line,
                decoded.fault_column);
  return text;
}

// The white space of the text rules, listed from the Unicode character
// database: the ASCII controls that Python's str.isspace() accepts, the
// space separators (Zs), NEL, and the line and paragraph separators.
inline bool ref_is_white_space(char32_t cp) {
  static constexpr char32_t kList[] = {
      0x09,   0x0A,   0x0B,   0x0C,   0x0D,   0x1C,   0x1D,   0x1E,   0x1F,   0x20,
      0x85,   0xA0,   0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006,
      0x2007, 0x2008, 0x2009, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000,
  };
  for (char32_t w : kList) {
    if (w == cp) return true;
  }
  return false;
}

// Length of the white-space character at s[pos], 0 when there is none.
inline std::size_t ref_white_space_at(std::string_view s, std::size_t pos) {
  if (pos >= s.size()) return 0;
  const RefChar c = ref_char_at(s, pos);
  return c.well_formed && ref_is_white_space(c.cp) ? c.length : 0;
}

// Appends the UTF-8 form of `cp` (at most U+10FFFF) to `out`.
inline void ref_append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace fuzz
