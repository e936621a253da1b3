// The well-formedness check of the XML file: characters that XML 1.0 does not
// allow anywhere in a document (U+0000..U+0008, U+000B, U+000C,
// U+000E..U+001F, U+FFFE and U+FFFF). Such a character can reach a text from
// the statement file, an escape character in a title for instance. The
// document is checked before the file is opened, so that such a text
// creates no file and leaves an existing one unchanged.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/text/plain_text.h"
#include "common/text/rare_characters.h"
#include "export/xml_structure.h"
#include "mapping/document_writer.h"

namespace exporter {

// A document that XML cannot carry, described as an XML parser reports it:
//   "not well-formed (invalid token): line 1, column 57 (U+001B in <ustrd>)"
class XmlError : public std::runtime_error {
 public:
  explicit XmlError(const std::string& description) : std::runtime_error(description) {}
};

// The characters that XML forbids are the rare characters of
// common/text/char_class.h.

// A document writer (mapping/document_writer.h) that only looks at the texts:
// whether any holds a forbidden character. Keys need no check: element
// names are made of ASCII letters, digits and "_".
class XmlTextCheck {
 public:
  void begin_list() {}
  void end_list() {}
  void begin_map() {}
  void end_map() {}
  void key(mapping::DocumentKey) {}
  void text(std::string_view text) {
    if (!found_) found_ = common::holds_rare_character(text);
  }
  void plain_text(const common::PlainText&) {}  // holds no forbidden character
  void number(double) {}

  bool found() const { return found_; }

 private:
  bool found_ = false;
};

// The XmlBackend (xml_structure.h) that follows the compact form of the
// document and throws, at the first forbidden character, the XmlError that
// an XML parser would report. The line (from 1) and column (from 0, in
// characters) are those of the character in the compact form of the
// document: no declaration, no line breaks or indentation between elements,
// "&", "<" and ">" in texts written as "&amp;", "&lt;" and "&gt;", and an
// element without text or children written "<name />". An LF in a text
// ends a line (texts hold no CR: the reader makes every line end an LF).
class CompactLocator {
 public:
  void open_tag(ElementName name, std::size_t) { column_ += name.text.size() + 2; }       // <name>
  void close_tag(ElementName name, std::size_t) { column_ += name.text.size() + 3; }      // </name>
  void empty_element(ElementName name, std::size_t) { column_ += name.text.size() + 4; }  // <name />
  void text_element(ElementName name, std::string_view text, std::size_t depth, bool plain);

 private:
  [[noreturn]] void fail(char32_t code_point, std::string_view element_name) const;

  std::size_t line_ = 1;
  std::size_t column_ = 0;
};

}  // namespace exporter
