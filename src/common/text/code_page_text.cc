#include "common/text/code_page_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "common/scan/scan.h"

namespace common {
namespace {

// The bytes that decoding does not copy as they are: the upper bytes, CR,
// and the controls that are rare characters. Tabs and line feeds, the
// frequent controls, are copied with the text around them.
using Special = scan::Minus<scan::ControlOrHigh, scan::AnyOf<'\t', '\n'>>;

// Every character of the upper half of the three tables is from U+0080 on.
std::size_t utf8_length(char16_t c) { return c < 0x800 ? 2 : 3; }

char* put_utf8(char16_t c, char* out) {
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | c >> 6);
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return out + 2;
  }
  out[0] = static_cast<char>(0xE0 | c >> 12);
  out[1] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
  out[2] = static_cast<char>(0x80 | (c & 0x3F));
  return out + 3;
}

}  // namespace

bool UpperByteCounts::any() const {
  return std::any_of(of.begin(), of.end(), [](std::uint64_t count) { return count != 0; });
}

UpperByteCounts count_upper_bytes(std::string_view bytes) {
  UpperByteCounts counts;
  for (std::size_t i = scan::find<scan::High>(bytes, 0); i < bytes.size(); i = scan::find<scan::High>(bytes, i + 1)) {
    ++counts.of[static_cast<unsigned char>(bytes[i]) - 0x80];
  }
  return counts;
}

std::optional<CodePageFault> find_code_page_fault(std::string_view bytes, CodePage page,
                                                  const UpperByteCounts& counts) {
  bool undefined_present = false;
  for (unsigned b = 0x80; b <= 0xFF; ++b) {
    undefined_present = undefined_present || (counts.of[b - 0x80] != 0 && upper_character(page, b) == 0);
  }
  if (!undefined_present) return std::nullopt;
  for (std::size_t i = scan::find<scan::High>(bytes, 0); i < bytes.size(); i = scan::find<scan::High>(bytes, i + 1)) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (upper_character(page, b) == 0) return CodePageFault{i, b};
  }
  return std::nullopt;
}

RareCharacters decode_code_page_text(TextBuffer& text, CodePage page, const UpperByteCounts& counts) {
  std::size_t growth = 0;
  for (unsigned b = 0x80; b <= 0xFF; ++b) {
    const std::uint64_t count = counts.of[b - 0x80];
    if (count == 0) continue;
    const char16_t c = upper_character(page, b);
    if (c == 0) throw std::invalid_argument("a byte that the code page leaves undefined");
    growth += count * (utf8_length(c) - 1);
  }
  const std::size_t size = text.size();
  text.reserve(size + growth);
  // The bytes move to the end of the buffer, and the decoded text is
  // written from its start: each byte gives at most as many bytes as the
  // growth still left to come allows, so the writing never reaches a byte
  // not yet read.
  char* const data = text.data();
  if (growth > 0) std::memmove(data + growth, data, size);
  const std::string_view bytes(data, size + growth);
  RareCharacters rare;
  std::size_t in = growth;
  char* out = data;
  while (in < bytes.size()) {
    const std::size_t stop = scan::find<Special>(bytes, in);
    std::memmove(out, data + in, stop - in);
    out += stop - in;
    in = stop;
    if (in == bytes.size()) break;
    const auto b = static_cast<unsigned char>(data[in]);
    if (b >= 0x80) {
      out = put_utf8(upper_character(page, b), out);
      ++in;
    } else if (b == '\r') {
      *out++ = '\n';
      in += in + 1 < bytes.size() && data[in + 1] == '\n' ? 2 : 1;
    } else {
      rare.add(static_cast<std::size_t>(out - data));
      *out++ = static_cast<char>(b);
      ++in;
    }
  }
  text.set_size(static_cast<std::size_t>(out - data));
  return rare;
}

TextPlace single_byte_text_place(std::string_view bytes, std::size_t offset) {
  TextPlace place;
  for (std::size_t pos = 0; pos < offset && pos < bytes.size(); ++pos) {
    const char c = bytes[pos];
    if (c == '\n' || c == '\r') {
      if (c == '\r' && pos + 1 < offset && bytes[pos + 1] == '\n') ++pos;
      ++place.line;
      place.column = 1;
    } else {
      ++place.column;
    }
  }
  return place;
}

std::string describe_code_page_fault(std::string_view bytes, const CodePageFault& fault) {
  const TextPlace place = single_byte_text_place(bytes, fault.offset);
  char text[160];
  std::snprintf(text, sizeof text,
                "'charmap' codec can't decode byte 0x%02x in position %zu: character maps to <undefined> "
                "(line %zu, column %zu)",
                fault.byte, fault.offset, place.line, place.column);
  return text;
}

}  // namespace common
