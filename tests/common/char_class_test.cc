#include "common/text/char_class.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/text/utf8.h"
#include "runnable_kernels.h"

namespace common {
namespace {

TEST(CharClassTest, DecimalDigitsOfEveryScript) {
  const struct {
    char32_t cp;
    int value;
  } cases[] = {
      {U'0', 0},          {U'9', 9},          {U'/', -1},     {U':', -1},
      {U'a', -1},         {U'\u0660', 0},     {U'\u0669', 9},  // Arabic-Indic
      {U'\u0966', 0},     {U'\u096F', 9},                      // Devanagari
      {U'\uFF10', 0},     {U'\uFF19', 9},                      // fullwidth
      {U'\U0001D7CE', 0}, {U'\U0001D7FF', 9},                  // mathematical digits, five runs in a row
      {U'\U0001FBF9', 9},                                      // segmented digits, the last run
      {U'\u00B2', -1},    {U'\u2460', -1},                     // superscript two and circled one are No, not Nd
      {U'\u0F2A', -1},                                         // Tibetan half digits follow the Nd run
      {U'\U0001E4F9', 9},                                      // Nag Mundari, new in Unicode 15.0
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value, decimal_digit_value(c.cp)) << std::hex << static_cast<unsigned>(c.cp);
  }
}

TEST(CharClassTest, WhiteSpaceIsExactlyTheListedSet) {
  for (char32_t cp :
       {U' ',      U'\t',     U'\n',     U'\v',     U'\f',     U'\r',     U'\x1C',   U'\x1D',   U'\x1E',   U'\x1F',
        U'\u0085', U'\u00A0', U'\u1680', U'\u2000', U'\u200A', U'\u202F', U'\u205F', U'\u3000', U'\u2028', U'\u2029'}) {
    EXPECT_TRUE(is_white_space(cp)) << std::hex << static_cast<unsigned>(cp);
  }
  for (char32_t cp :
       {U'\0', U'\x08', U'\x0E', U'\x1B', U'a', U'\u0084', U'\u200B', U'\uFEFF', U'\u180E', U'\u2027', U'\u202A'}) {
    EXPECT_FALSE(is_white_space(cp)) << std::hex << static_cast<unsigned>(cp);
  }
}

TEST(CharClassTest, MatchesOnUtf8Bytes) {
  const std::string text = "7\xEF\xBC\x99\xE2\x80\xA8x";  // 7, fullwidth 9, U+2028, x
  EXPECT_EQ(1u, match_digit(text, 0).length);
  EXPECT_EQ(3u, match_digit(text, 1).length);
  EXPECT_EQ(9, match_digit(text, 1).value);
  EXPECT_EQ(0u, match_digit(text, 4).length);
  EXPECT_EQ(3u, match_white_space(text, 4));
  EXPECT_EQ(0u, match_white_space(text, 7));
  EXPECT_EQ(0u, match_white_space(text, 8));  // at the end
  EXPECT_EQ(3u, match_white_space_before(text, 7));
  EXPECT_EQ(0u, match_digit("\xEF\xBC", 0).length);  // truncated sequence: no class, no overrun
}

TEST(CharClassTest, TrimsTheFullWhiteSpaceSet) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {" \t\n ", ""},
      {"\xC2\xA0 abc \xE3\x80\x80", "abc"},  // no-break space, ideographic space
      {"\x1C"
       "a b\x1F",
       "a b"},
      {"\xC2\x85x\xE2\x80\xA9", "x"},  // U+0085, U+2029
      {"\xE2\x80\x8B"
       "x\xEF\xBB\xBF",
       "\xE2\x80\x8B"
       "x\xEF\xBB\xBF"},  // U+200B, U+FEFF stay
      {"\xC5\x82", "\xC5\x82"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.out, trim(c.in)) << c.in;
  EXPECT_EQ("a ", trim_left("  a "));
  EXPECT_EQ("  a", trim_right("  a "));
}

TEST(CharClassTest, CollapsesEachRunOfWhiteSpaceToOneSpace) {
  const std::string long_word(40, 'x');
  const struct {
    std::string text, collapsed;
  } cases[] = {
      {"", ""},
      {" \t\n ", ""},
      {"a b c", "a b c"},
      {"a  b", "a b"},
      {"a b\nc", "a b c"},
      {"a \nb", "a b"},  // a space before a line feed belongs to its run
      {"a\tb", "a b"},
      {"a b ", "a b"},  // a space at the end
      {" a", "a"},
      {"a\u00A0b", "a b"},  // a no-break space
      {"a \u2028b", "a b"},
      {"\u3000a\u2000\u200A b\u0085", "a b"},
      {"a\u200Bb c", "a\u200Bb c"},                                       // U+200B is no white space
      {"\xC2\xA9 \xE2\x80\x94", "\xC2\xA9 \xE2\x80\x94"},                 // lead bytes of white space, other characters
      {std::string("a\x01b\x7f  c", 7), std::string("a\x01b\x7f c", 6)},  // controls that are no white space
      {"\x1C"
       "a\x1F",
       "a"},
      // Runs in and across the blocks of sixteen and sixty-four bytes, and
      // at the last byte.
      {"ab" + long_word + " y  z", "ab" + long_word + " y z"},
      {"ab" + long_word + " y\u3000z", "ab" + long_word + " y z"},
      {"ab" + long_word + " y z ", "ab" + long_word + " y z"},
      {long_word.substr(0, 15) + "  " + long_word.substr(0, 15) + "\n",
       long_word.substr(0, 15) + " " + long_word.substr(0, 15)},
      {long_word.substr(0, 16) + " \n " + long_word.substr(0, 16) + "\n\n",
       long_word.substr(0, 16) + " " + long_word.substr(0, 16)},
      {std::string(63, 'x') + "  y", std::string(63, 'x') + " y"},
      {std::string(64, 'x') + " \u3000y ", std::string(64, 'x') + " y"},
      {std::string(62, 'x') + " \n" + std::string(64, 'y'), std::string(62, 'x') + " " + std::string(64, 'y')},
      {std::string(64, 'x'), std::string(64, 'x')},
      {std::string(65, ' '), ""},
  };
  for (const scan::Kernels* k : scan::runnable_kernels()) {
    for (const auto& c : cases) {
      // Exactly the room of the text: a write past it is a fault that
      // AddressSanitizer reports.
      std::vector<char> out(c.text.size());
      const std::size_t size = k->collapse_white_space(c.text.data(), c.text.size(), out.data());
      EXPECT_EQ(c.collapsed, std::string(out.data(), size)) << k->name << ": " << testing::PrintToString(c.text);
    }
  }
}

// Random texts of white space of every kind, words and characters that only
// begin like white space, folded by every kernel as the rule says, character
// by character.
TEST(CharClassTest, CollapseFollowsTheRuleOnRandomTexts) {
  const char* const pieces[] = {"a",      "xyz",    " ",      " ",      "\n",     "\t",     "\x01",
                                "\u00A0", "\u3000", "\u2009", "\u00A9", "\u2014", "\u0085", "\x1C"};
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const std::size_t count = random() % 120;
    for (std::size_t i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
    std::string expected;
    bool space_due = false;
    for (std::size_t pos = 0; pos < text.size();) {
      if (const std::size_t length = match_white_space(text, pos)) {
        space_due = !expected.empty();
        pos += length;
      } else {
        if (space_due) expected += ' ';
        space_due = false;
        expected += text[pos++];
      }
    }
    for (const scan::Kernels* k : scan::runnable_kernels()) {
      std::vector<char> out(text.size());
      const std::size_t size = k->collapse_white_space(text.data(), text.size(), out.data());
      ASSERT_EQ(expected, std::string(out.data(), size)) << k->name << ": " << testing::PrintToString(text);
    }
  }
}

}  // namespace
}  // namespace common
