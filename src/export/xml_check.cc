#include "export/xml_check.h"

#include <cstdio>
#include <string>

#include "common/byte_scan.h"

namespace exporter {
namespace {

// Stops at the bytes that may begin a character that XML forbids: the
// control characters but tab, LF and CR, and the lead byte EF of U+FFFE and
// U+FFFF (other characters from EF are allowed). Line feeds and tabs are
// frequent: the scan passes over them.
constexpr auto find_forbidden_candidate = common::byte_scan::find_first_except<0x20, 0xEF, '\t', '\n', '\r'>;

}  // namespace

bool has_forbidden_xml_char(std::string_view text) {
  for (std::size_t i = find_forbidden_candidate(text, 0); i < text.size(); i = find_forbidden_candidate(text, i + 1)) {
    if (forbidden_xml_char_at(text, i)) return true;
  }
  return false;
}

void CompactLocator::text_element(std::string_view name, std::string_view text, std::size_t depth) {
  open_tag(name, depth);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (const auto forbidden = forbidden_xml_char_at(text, i)) fail(*forbidden, name);
    if (c >= 0x80 && c < 0xC0) continue;  // continuation bytes: the character is counted once
    switch (c) {
      case '&': column_ += 5; break;
      case '<':
      case '>': column_ += 4; break;
      case '\r':
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        [[fallthrough]];
      case '\n':
        ++line_;
        column_ = 0;
        break;
      default: ++column_;
    }
  }
  close_tag(name, depth);
}

void CompactLocator::fail(char32_t code_point, std::string_view element_name) const {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(code_point));
  throw XmlError("not well-formed (invalid token): line " + std::to_string(line_) + ", column " +
                 std::to_string(column_) + " (" + code + " in <" + std::string(element_name) + ">)");
}

}  // namespace exporter
