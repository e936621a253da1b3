#include "common/text/rare_characters.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "common/text/utf8.h"

namespace common {
namespace {

std::string utf8_of(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

// The rule of rare characters is written once, in is_rare_character; every
// look for them is held to it here, for every code point: the bytes at
// which the scans stop, the look at one place, the scan of a whole text and
// the decoder's notes (CR is left out of the text: the decoder folds it).
TEST(RareCharactersTest, EveryLookFollowsTheRuleForEveryCodePoint) {
  std::string text;
  std::vector<std::size_t> rare_places;
  bool lead_of_rare[256] = {};
  std::size_t wrong_places = 0;
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp == '\r') continue;
    const std::string utf8 = utf8_of(cp);
    const bool rare = is_rare_character(cp);
    if (rare) {
      lead_of_rare[static_cast<unsigned char>(utf8[0])] = true;
      rare_places.push_back(text.size());
    }
    if (rare_character_at(utf8, 0) != (rare ? std::optional<char32_t>(cp) : std::nullopt)) ++wrong_places;
    text += utf8;
  }
  EXPECT_EQ(0u, wrong_places);
  EXPECT_EQ(31u, rare_places.size());
  for (int b = 0; b < 256; ++b) EXPECT_EQ(lead_of_rare[b], is_rare_candidate(static_cast<unsigned char>(b))) << b;

  EXPECT_EQ(rare_places, find_rare_characters(text).offsets());
  EXPECT_TRUE(holds_rare_character(text));
  Utf8Decoding decoded = decode_utf8_text(text);
  EXPECT_FALSE(decoded.fault.has_value());
  EXPECT_EQ(rare_places, decoded.rare.offsets());
}

}  // namespace
}  // namespace common
