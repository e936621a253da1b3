// Rare characters: the C0 controls but tab, LF and CR, and the
// noncharacters U+FFFE and U+FFFF. A statement file holds them only by
// mistake, and they are exactly the characters that XML 1.0 forbids. The
// decoder of utf8.h notes where they stand, so that no later pass has to
// look for them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace common {

// Whether `cp` is a rare character. The rule is written here only; every
// scan that looks for rare characters, and every test, names it.
constexpr bool is_rare_character(char32_t cp) {
  return (cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r') || cp == 0xFFFE || cp == 0xFFFF;
}

// The rare character that starts at `text[i]`, if there is one. Outside
// ASCII only U+FFFE and U+FFFF are rare: EF BF BE and EF BF BF.
inline std::optional<char32_t> rare_character_at(std::string_view text, std::size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (c < 0x80) return is_rare_character(c) ? std::optional<char32_t>(c) : std::nullopt;
  if (c == 0xEF && i + 2 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80 &&
      (static_cast<unsigned char>(text[i + 2]) & 0xC0) == 0x80) {
    const char32_t cp = 0xF000 | (static_cast<char32_t>(static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6) |
                        (static_cast<unsigned char>(text[i + 2]) & 0x3F);
    if (is_rare_character(cp)) return cp;
  }
  return std::nullopt;
}

// Whether the scans for rare characters stop at the byte `b`: the first
// bytes of the rare characters in UTF-8, and no other (the unit tests hold
// it to is_rare_character for every code point).
bool is_rare_candidate(unsigned char b);

// Whether `text` holds a rare character.
bool holds_rare_character(std::string_view text);

// Where the rare characters of a text begin, in order: all of them, or, in
// a text that holds more than kMaxRareOffsets, too many to list.
class RareCharacters {
 public:
  static constexpr std::size_t kMaxRareOffsets = 4096;

  // Notes one at `offset`, after those noted before.
  void add(std::size_t offset) {
    if (offsets_.size() < kMaxRareOffsets) {
      offsets_.push_back(offset);
    } else {
      complete_ = false;
    }
  }

  bool empty() const { return complete_ && offsets_.empty(); }
  const std::vector<std::size_t>& offsets() const { return offsets_; }
  bool complete() const { return complete_; }

 private:
  std::vector<std::size_t> offsets_;
  bool complete_ = true;
};

// The rare characters of `text`.
RareCharacters find_rare_characters(std::string_view text);

}  // namespace common
