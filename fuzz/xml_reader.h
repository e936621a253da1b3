// A small XML reader for the fuzz targets: reads the XML file of the import
// into an element tree, or says where it is not well-formed XML 1.0 or does
// not keep the file's layout.
//
// Well-formedness, as far as the file can use XML: the declaration, one root
// element, matching start and end tags, names of ASCII letters, digits and
// "_" that begin with a letter, no attributes, character data of
// well-formed UTF-8 holding only XML 1.0 characters (tab, LF, CR, U+0020 to
// U+D7FF, U+E000 to U+FFFD, U+10000 and above), no "<" and no "]]>" in it,
// and "&" only in the predefined entity references. Layout: the
// declaration line `<?xml version="1.0" encoding="utf-8"?>`, no CR anywhere,
// each element on its own line indented by two spaces per depth, an element
// with children having nothing but that indentation between them, and one
// LF after the root's end tag.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reference_utf8.h"

namespace fuzz {

struct XmlNode {
  std::string name;
  std::string text;  // with the entity references replaced
  std::vector<XmlNode> children;
};

inline bool is_xml_char(char32_t cp) {
  return cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
         (cp >= 0x10000 && cp <= 0x10FFFF);
}

class XmlReader {
 public:
  static std::optional<XmlNode> read(std::string_view text, std::string* error = nullptr) {
    XmlReader reader(text);
    std::optional<XmlNode> root;
    constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    if (text.find('\r') != std::string_view::npos) {
      reader.fail("a CR in the file");
    } else if (!text.starts_with(kDeclaration)) {
      reader.fail("no declaration line");
    } else {
      reader.pos_ = kDeclaration.size();
      root = reader.element(0);
      if (root && reader.text_.substr(reader.pos_) != "\n") root = reader.fail("not one LF after the root");
    }
    if (!root && error) *error = reader.error_ + " at offset " + std::to_string(reader.pos_);
    return root;
  }

 private:
  explicit XmlReader(std::string_view text) : text_(text) {}

  std::nullopt_t fail(const char* why) {
    if (error_.empty()) error_ = why;
    return std::nullopt;
  }

  bool take(std::string_view s) {
    if (text_.substr(pos_, s.size()) != s) return false;
    pos_ += s.size();
    return true;
  }

  static bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

  std::optional<std::string> name() {
    const std::size_t begin = pos_;
    if (pos_ >= text_.size() || !is_letter(text_[pos_])) return fail("no name");
    while (pos_ < text_.size() &&
           (is_letter(text_[pos_]) || (text_[pos_] >= '0' && text_[pos_] <= '9') || text_[pos_] == '_')) {
      ++pos_;
    }
    return std::string(text_.substr(begin, pos_ - begin));
  }

  // Character data up to the next "<", with the references replaced.
  std::optional<std::string> char_data() {
    std::string out;
    const std::size_t begin = pos_;
    while (pos_ < text_.size() && text_[pos_] != '<') {
      if (text_[pos_] == '&') {
        if (take("&amp;")) {
          out += '&';
        } else if (take("&lt;")) {
          out += '<';
        } else if (take("&gt;")) {
          out += '>';
        } else if (take("&quot;")) {
          out += '"';
        } else if (take("&apos;")) {
          out += '\'';
        } else {
          return fail("& without a known reference");
        }
        continue;
      }
      const RefChar c = ref_char_at(text_, pos_);
      if (!c.well_formed) return fail("ill-formed UTF-8");
      if (!is_xml_char(c.cp)) return fail("a character that XML 1.0 forbids");
      out.append(text_.substr(pos_, c.length));
      pos_ += c.length;
    }
    if (text_.substr(begin, pos_ - begin).find("]]>") != std::string_view::npos) return fail("]]> in text");
    return out;
  }

  std::optional<XmlNode> element(std::size_t depth) {
    if (depth > 64) return fail("too deep");
    XmlNode node;
    if (!take("<")) return fail("no start tag");
    auto start = name();
    if (!start) return std::nullopt;
    node.name = std::move(*start);
    if (take("/>")) return node;
    if (!take(">")) return fail("start tag not closed by >");

    // Content: character data and child elements, in turn.
    std::vector<std::string> texts;
    for (;;) {
      auto data = char_data();
      if (!data) return std::nullopt;
      texts.push_back(std::move(*data));
      if (take("</")) break;
      if (pos_ >= text_.size()) return fail("element not closed");
      auto child = element(depth + 1);
      if (!child) return std::nullopt;
      node.children.push_back(std::move(*child));
    }
    auto end = name();
    if (!end) return std::nullopt;
    if (*end != node.name) return fail("end tag of another element");
    if (!take(">")) return fail("end tag not closed by >");

    if (node.children.empty()) {
      node.text = std::move(texts.front());
      if (node.text.empty()) return fail("an empty element written with two tags");
      return node;
    }
    // Children: each on a new line, one level deeper; the end tag on a line
    // of its own at the element's own indentation.
    const std::string child_indent = "\n" + std::string(2 * (depth + 1), ' ');
    for (std::size_t i = 0; i + 1 < texts.size(); ++i) {
      if (texts[i] != child_indent) return fail("element with text and children, or bad indentation");
    }
    if (texts.back() != "\n" + std::string(2 * depth, ' ')) return fail("end tag not on a line of its own");
    return node;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string error_;
};

}  // namespace fuzz
