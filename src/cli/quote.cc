/*
 * Turns a command-line value into a quoted, escaped form that shows invisible or malformed content
 * in an error message. The text is walked one UTF-8 character at a time: each is copied, escaped
 * with a backslash or written as a hex code. The range table and the printable test decide between
 * copying and hex for characters without a short escape.
 */
#include "cli/quote.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "common/text/char_class.h"
#include "common/text/utf8.h"

namespace cli {
namespace {

struct Range {
  char32_t first, last;
};

// General category Cf of Unicode 14.0.0. Unicode 15.0.0, the version of the
// digit table (common/text/unicode_digits.inc), assigns U+13439..U+1343F as Cf
// too; they stay out, written as they are like other code points that
// Unicode 14.0.0 leaves unassigned, so that no message changes.
constexpr std::array<Range, 21> kFormatCharacters = {{
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x13438}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
}};

bool is_printable(char32_t cp) {
  if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return false;
  // Must come before the white-space test, which would reject the space too.
  if (cp == ' ') return true;
  if (common::is_white_space(cp)) return false;
  if ((cp >= 0xE000 && cp <= 0xF8FF) || cp >= 0xF0000) return false;            // private use
  // The mask catches the last two code points of every plane, such as U+FFFE and U+1FFFF.
  if ((cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE) return false;  // noncharacters
  // Needs the table sorted and free of overlaps: only the range before the first one starting past
  // cp can hold it. For U+0603 that is U+0600..U+0605, so it is not printable.
  const auto after = std::upper_bound(kFormatCharacters.begin(), kFormatCharacters.end(), cp,
                                      [](char32_t value, const Range& range) { return value < range.first; });
  return after == kFormatCharacters.begin() || cp > (after - 1)->last;
}

void append_escape(std::string& out, char32_t cp) {
  // The longest escape, \U with eight digits, takes 10 characters plus the terminator.
  char text[12];
  if (cp < 0x100) {
    std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned>(cp));
  } else if (cp < 0x10000) {
    std::snprintf(text, sizeof text, "\\u%04x", static_cast<unsigned>(cp));
  } else {
    std::snprintf(text, sizeof text, "\\U%08x", static_cast<unsigned>(cp));
  }
  out += text;
}

}  // namespace

std::string quote(std::string_view text) {
  const bool has_single = text.find('\'') != std::string_view::npos;
  const bool has_double = text.find('"') != std::string_view::npos;
  // With both kinds of quote present, single quotes enclose the text and those inside are escaped.
  const char quote_char = has_single && !has_double ? '"' : '\'';
  std::string out(1, quote_char);
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t length = common::utf8_char_length(text, pos);
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (length == 1 && byte >= 0x80) {
      append_escape(out, 0xDC00 + byte);  // a byte outside well-formed UTF-8
    } else if (text[pos] == quote_char || text[pos] == '\\') {
      out += '\\';
      out += text[pos];
    } else if (text[pos] == '\t') {
      out += "\\t";
    } else if (text[pos] == '\n') {
      out += "\\n";
    } else if (text[pos] == '\r') {
      out += "\\r";
    } else if (const char32_t cp = common::decode_utf8_at(text, pos); !is_printable(cp)) {
      append_escape(out, cp);
    } else {
      out.append(text, pos, length);
    }
    pos += length;
  }
  out += quote_char;
  return out;
}

}  // namespace cli
