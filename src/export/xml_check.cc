/*
 * Follows line and column through the compact form of the document and throws at the first
 * forbidden character.
 */
#include "export/xml_check.h"

#include <cstdio>
#include <string>

namespace exporter {

void CompactLocator::text_element(ElementName name, std::string_view text, std::size_t depth, bool) {
  open_tag(name, depth);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // Checked before column_ moves, so the error gives the character's own position: after a tag
    // <a> that starts at column 0, a forbidden first character is reported at column 3.
    if (const auto forbidden = common::rare_character_at(text, i)) fail(*forbidden, name.text);
    if (c >= 0x80 && c < 0xC0) continue;  // continuation bytes: the character is counted once
    switch (c) {
      // Counts the escaped length: the text a&b moves the column by 1 + 5 + 1 = 7.
      case '&': column_ += 5; break;
      case '<':
      case '>': column_ += 4; break;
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
