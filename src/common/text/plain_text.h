// Plain texts: texts that no output format escapes or forbids, so that the
// writers copy them as they stand, unchecked: no character below U+0020,
// none of " \ & < >, and no rare character (rare_characters.h). Since the
// writers trust it, a plain text is made only where its characters are
// known: from a literal, checked when the program is compiled, or by a
// reader that matched the text by a class of characters holding none of
// those (decimal digits, ASCII capitals). Such a reader derives from
// PlainTextMaker and names its class of characters where it makes one.
#pragma once

#include <string_view>

namespace common {

// Whether a literal's byte may stand in a plain text. Bytes from 0x80 on
// are allowed but EF, which begins the rare U+FFFE and U+FFFF (and other
// characters, which a literal does not need).
constexpr bool is_plain_literal_byte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x20 && b != '"' && b != '\\' && b != '&' && b != '<' && b != '>' && b != 0xEF;
}

class PlainText {
 public:
  constexpr PlainText() = default;

  // A literal, checked when the program is compiled.
  static consteval PlainText literal(std::string_view text) {
    for (const char c : text) {
      if (!is_plain_literal_byte(c)) throw "a plain literal holds a byte that a format escapes or forbids";
    }
    return PlainText(text);
  }

  constexpr std::string_view view() const { return text_; }
  constexpr bool empty() const { return text_.empty(); }
  friend constexpr bool operator==(PlainText a, PlainText b) { return a.text_ == b.text_; }

 private:
  friend class PlainTextMaker;
  constexpr explicit PlainText(std::string_view text) : text_(text) {}

  std::string_view text_;
};

// The base of the readers that make plain texts of what they matched.
class PlainTextMaker {
 protected:
  // `text` holds only characters of a class that no format escapes or
  // forbids, as the caller's match has shown.
  static constexpr PlainText matched_plain_text(std::string_view text) { return PlainText(text); }
};

}  // namespace common
