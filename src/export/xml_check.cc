#include "export/xml_check.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "export/byte_scan.h"
#include "export/xml_document.h"

namespace exporter {
namespace {

bool has_forbidden_char(std::string_view text) {
  // Candidates are the control characters and the lead byte EF of U+FFFE
  // and U+FFFF; tab, LF, CR and other characters from EF are allowed.
  auto word_may_hold = [](std::uint64_t word) {
    return byte_scan::has_byte_below(word, 0x20) || byte_scan::has_byte(word, 0xEF);
  };
  auto is_candidate = [](unsigned char c) { return c < 0x20 || c == 0xEF; };
  for (std::size_t i = byte_scan::find_special(text, 0, word_may_hold, is_candidate); i < text.size();
       i = byte_scan::find_special(text, i + 1, word_may_hold, is_candidate)) {
    if (forbidden_xml_char_at(text, i)) return true;
  }
  return false;
}

bool has_forbidden_text(const common::OutputValue& value) {
  if (value.is_text()) return has_forbidden_char(value.text());
  if (value.is_list()) {
    for (const auto& item : value.list()) {
      if (has_forbidden_text(item)) return true;
    }
  } else if (value.is_map()) {
    for (const auto& member : value.map()) {
      if (has_forbidden_text(member.second)) return true;
    }
  }
  return false;
}

// Follows the compact form of the document element by element, counting
// lines and columns the way an XML parser does, and throws at the first
// forbidden character.
class CompactLocator {
 public:
  void open(std::string_view name, std::size_t) { column_ += name.size() + 2; }   // <name>
  void close(std::string_view name, std::size_t) { column_ += name.size() + 3; }  // </name>

  void element(const XmlElement& element, std::size_t depth) {
    if (element.text.empty() && element.children.empty()) {
      column_ += element.name.size() + 4;  // <name />
      return;
    }
    open(element.name, depth);
    text(element);
    for (const auto& child : element.children) this->element(child, depth + 1);
    close(element.name, depth);
  }

 private:
  void text(const XmlElement& element) {
    const std::string_view text = element.text;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (const auto forbidden = forbidden_xml_char_at(text, i)) fail(*forbidden, element.name);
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
  }

  [[noreturn]] void fail(char32_t code_point, const std::string& element_name) const {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(code_point));
    throw std::runtime_error("not well-formed (invalid token): line " + std::to_string(line_) + ", column " +
                             std::to_string(column_) + " (" + code + " in <" + element_name + ">)");
  }

  std::size_t line_ = 1;
  std::size_t column_ = 0;
};

}  // namespace

bool has_forbidden_xml_text(const std::vector<common::OutputValue>& data) {
  for (const auto& value : data) {
    if (has_forbidden_text(value)) return true;
  }
  return false;
}

void throw_not_well_formed(const std::vector<common::OutputValue>& data) {
  CompactLocator locator;
  walk_document(data, locator);
  // Only reached when `data` holds no forbidden character after all.
  throw std::runtime_error("not well-formed (invalid token)");
}

}  // namespace exporter
