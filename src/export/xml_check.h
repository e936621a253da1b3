// The well-formedness check of the XML file: characters that XML 1.0 does not
// allow anywhere in a document (U+0000..U+0008, U+000B, U+000C,
// U+000E..U+001F, U+FFFE and U+FFFF). Such a character can reach a text from
// the statement file, an escape character in a title for instance.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "common/output_value.h"

namespace exporter {

// The forbidden character that starts at `text[i]`, if there is one. `text`
// is UTF-8; tab, LF and CR are allowed.
inline std::optional<char32_t> forbidden_xml_char_at(std::string_view text, std::size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x20) {
    if (c == '\t' || c == '\n' || c == '\r') return std::nullopt;
    return c;
  }
  // U+FFFE and U+FFFF are EF BF BE and EF BF BF.
  if (c == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF) {
    const auto last = static_cast<unsigned char>(text[i + 2]);
    if (last == 0xBE) return 0xFFFE;
    if (last == 0xBF) return 0xFFFF;
  }
  return std::nullopt;
}

// Whether `text` holds a forbidden character.
bool has_forbidden_xml_char(std::string_view text);

// Whether any text in the tree holds a forbidden character. Keys need no
// check: element names are made of ASCII letters, digits and "_".
bool has_forbidden_xml_text(const std::vector<common::OutputValue>& data);
bool has_forbidden_xml_text(const common::OutputValue& value);

// A backend of XmlStructure (xml_structure.h) that follows the compact form
// of the document and throws, at the first forbidden character, the
// std::runtime_error that an XML parser would report:
//   "not well-formed (invalid token): line 1, column 57 (U+001B in <ustrd>)"
// The line (from 1) and column (from 0, in characters) are those of the
// character in the compact form of the document: no declaration, no line
// breaks or indentation between elements, "&", "<" and ">" in texts written
// as "&amp;", "&lt;" and "&gt;", and an element without text or children
// written "<name />". A CR LF pair or a lone CR in a text ends a line, as
// does an LF.
class CompactLocator {
 public:
  void open_tag(std::string_view name, std::size_t) { column_ += name.size() + 2; }   // <name>
  void close_tag(std::string_view name, std::size_t) { column_ += name.size() + 3; }  // </name>
  void empty_element(std::string_view name, std::size_t) { column_ += name.size() + 4; }  // <name />
  void text_element(std::string_view name, std::string_view text, std::size_t depth);

 private:
  [[noreturn]] void fail(char32_t code_point, std::string_view element_name) const;

  std::size_t line_ = 1;
  std::size_t column_ = 0;
};

// Throws the failure of CompactLocator for the document of `data`.
[[noreturn]] void throw_not_well_formed(const std::vector<common::OutputValue>& data);

}  // namespace exporter
