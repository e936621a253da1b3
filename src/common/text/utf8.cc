/*
 * Checks UTF-8 and turns the place of a fault into a message. check_utf8_sequence holds the rules
 * for a well-formed sequence; the fault search, the character lengths and, through them, places
 * and decoding rest on it. The search passes over ASCII with a scan, while describe_utf8_fault
 * walks the text from its start to get line and column.
 */
#include "common/text/utf8.h"

#include <cstdio>
#include <cstring>

#include "common/scan/scan.h"
#include "common/text/utf8_sequence.h"

namespace common {
namespace {

constexpr const char* kInvalidStart = "invalid start byte";
constexpr const char* kInvalidContinuation = "invalid continuation byte";
constexpr const char* kUnexpectedEnd = "unexpected end of data";

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

Utf8SequenceCheck check_utf8_sequence(const unsigned char* s, std::size_t pos, std::size_t size) {
  const unsigned char lead = s[pos];
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 and F0 raise the low bound to refuse overlong forms; ED lowers the high one to refuse
    // surrogates, and F4 to stop at U+10FFFF.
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
    // Tested before each read, so nothing at or past `size` is read. A text ending in E2 82 gives
    // the unexpected end, one ending in E2 41 an invalid continuation.
    if (pos + i >= size) return {0, kUnexpectedEnd};
    const unsigned char b = s[pos + i];
    const bool fits = i == 1 ? (b >= low && b <= high) : is_continuation(b);
    if (!fits) return {0, kInvalidContinuation};
  }
  return {length, nullptr};
}

std::optional<Utf8Fault> find_utf8_fault(std::string_view bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t i = scan::find<scan::High>(bytes, 0); i < bytes.size();) {
    const Utf8SequenceCheck check = check_utf8_sequence(s, i, bytes.size());
    if (check.length == 0) return Utf8Fault{i, s[i], check.reason};
    i = scan::find<scan::High>(bytes, i + check.length);
  }
  return std::nullopt;
}

TextPlace utf8_text_place(std::string_view bytes, std::size_t offset) {
  TextPlace place;
  for (std::size_t pos = 0; pos < offset && pos < bytes.size();) {
    const char c = bytes[pos];
    if (c == '\n' || c == '\r') {
      ++place.line;
      place.column = 1;
      // A CR just before `offset` ends its line alone, even when the byte at `offset` is its LF.
      pos += (c == '\r' && pos + 1 < offset && bytes[pos + 1] == '\n') ? 2 : 1;
    } else {
      ++place.column;
      pos += utf8_char_length(bytes, pos);
    }
  }
  return place;
}

std::string describe_utf8_fault(std::string_view bytes, const Utf8Fault& fault) {
  const TextPlace place = utf8_text_place(bytes, fault.offset);
  char text[160];
  std::snprintf(text, sizeof text, "'utf-8' codec can't decode byte 0x%02x in position %zu: %s (line %zu, column %zu)",
                fault.byte, fault.offset, fault.reason, place.line, place.column);
  return text;
}

std::size_t utf8_char_length(std::string_view s, std::size_t pos) {
  const auto b = static_cast<unsigned char>(s[pos]);
  if (b < 0x80) return 1;
  const Utf8SequenceCheck check = check_utf8_sequence(reinterpret_cast<const unsigned char*>(s.data()), pos, s.size());
  // A malformed byte counts as one character, so a walk by this length always advances.
  return check.length == 0 ? 1 : check.length;
}

char32_t decode_utf8_at(std::string_view s, std::size_t pos) {
  const auto b = static_cast<unsigned char>(s[pos]);
  if (b < 0x80) return b;
  const std::size_t length = utf8_char_length(s, pos);
  if (length == 1) return b;
  // The mask keeps the lead's payload bits: 1F, 0F or 07 for lengths 2, 3 and 4. E2 82 AC gives
  // 0x2, then 0x82, then 0x20AC.
  char32_t cp = b & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    cp = (cp << 6) | (static_cast<unsigned char>(s[pos + i]) & 0x3F);
  }
  return cp;
}

}  // namespace common
