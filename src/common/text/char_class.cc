/*
 * Recognises white space and decimal digits, mostly for the characters that the header's inline
 * ASCII paths pass on. Code points are classified first; the matchers decode one UTF-8 character
 * and return its length, 0 for no match. Backward matching and both trims build on the forward
 * matcher, so all share one set of white space.
 */
#include "common/text/char_class.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "common/scan/isa/baseline_calls.h"
#include "common/text/utf8.h"

namespace common {
namespace {

// First code point of each run of ten digits 0..9, in ascending order.
constexpr std::array<std::uint32_t, 68> kDigitRuns = {
#include "common/text/unicode_digits.inc"
};

}  // namespace

bool is_white_space(char32_t cp) {
  if (cp < 0x80) return is_white_space_byte(static_cast<unsigned char>(cp));
  switch (cp) {
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0x2028:
    case 0x2029: return true;
    default: return cp >= 0x2000 && cp <= 0x200A;
  }
}

int decimal_digit_value(char32_t cp) {
  if (cp < 0x80) return (cp >= '0' && cp <= '9') ? static_cast<int>(cp - '0') : -1;
  // The run before the first one that starts above cp is the only one that can hold it. With a run
  // at U+0660, U+0663 has offset 3 and value 3, while U+066A has offset 10 and gives -1.
  auto run = std::upper_bound(kDigitRuns.begin(), kDigitRuns.end(), static_cast<std::uint32_t>(cp));
  if (run == kDigitRuns.begin()) return -1;
  const std::uint32_t offset = static_cast<std::uint32_t>(cp) - *(run - 1);
  return offset < 10 ? static_cast<int>(offset) : -1;
}

namespace detail {

DigitMatch match_non_ascii_digit(std::string_view s, std::size_t pos) {
  const int value = decimal_digit_value(decode_utf8_at(s, pos));
  if (value < 0) return {};
  return {utf8_char_length(s, pos), value};
}

std::size_t match_non_ascii_white_space(std::string_view s, std::size_t pos) {
  // Every non-ASCII white-space character starts with C2, E1, E2 or E3.
  const auto b = static_cast<unsigned char>(s[pos]);
  if (b != 0xC2 && (b < 0xE1 || b > 0xE3)) return 0;
  const std::size_t length = utf8_char_length(s, pos);
  return (length > 1 && is_white_space(decode_utf8_at(s, pos))) ? length : 0;
}

}  // namespace detail

std::size_t match_white_space_before(std::string_view s, std::size_t end) {
  if (end == 0) return 0;
  const auto b = static_cast<unsigned char>(s[end - 1]);
  if (b < 0x80) return is_white_space_byte(b) ? 1 : 0;
  // Non-ASCII white space is two or three bytes long.
  for (std::size_t length = 2; length <= 3 && length <= end; ++length) {
    // The match must end exactly at `end`. For E3 80 80, length 2 starts on a continuation byte
    // and fails, then length 3 matches; with `end` after the second byte, the match of 3 differs
    // from 2 and is refused.
    if (match_white_space(s, end - length) == length) return length;
  }
  return 0;
}

std::size_t white_space_run_end(const char* s, std::size_t size, std::size_t pos) {
  return skip_white_space({s, size}, pos);
}

namespace detail {

std::string_view trim_left_slow(std::string_view s) {
  std::size_t pos = 0;
  while (std::size_t length = match_white_space(s, pos)) pos += length;
  return s.substr(pos);
}

std::string_view trim_right_slow(std::string_view s) {
  std::size_t end = s.size();
  while (std::size_t length = match_white_space_before(s, end)) end -= length;
  return s.substr(0, end);
}

}  // namespace detail
}  // namespace common
