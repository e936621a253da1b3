#include "cli/text_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cli {
namespace {

TEST(TextWrapTest, CountsCharacters) {
  EXPECT_EQ(0u, text_length(""));
  EXPECT_EQ(7u, text_length("Ścieżka"));
  EXPECT_EQ(1u, text_length("😀"));
  EXPECT_EQ(3u, text_length("a\xff"
                            "b"));         // a stray byte counts as one
  EXPECT_EQ(2u, text_length("\xe2\x82"));  // so does each byte of a cut sequence
}

TEST(TextWrapTest, Wrapping) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> expected;
  } cases[] = {
      {"Nazwa rejestru (opcjonalny)", 40, {"Nazwa rejestru (opcjonalny)"}},
      {"Nazwa rejestru (opcjonalny)", 14, {"Nazwa rejestru", "(opcjonalny)"}},
      // Polish letters take one column each: "Ścieżka do" is 10 wide.
      {"Ścieżka do pliku", 10, {"Ścieżka do", "pliku"}},
      // Runs of the layout's white space become one space; the ends are trimmed.
      {"  a\t\tb \n c  ", 80, {"a b c"}},
      {"a\v\fb", 80, {"a b"}},
      // U+001C..U+001F are white space to common::trim, but no white space
      // of the layout between words.
      {"\x1c a\x1c\x1f\vb \x1f", 80, {"a\x1c\x1f b"}},
      // A no-break space is not a place to break.
      {"aaaa\u00a0bbbb cc", 9, {"aaaa\u00a0bbbb", "cc"}},
      // A word wider than the line is cut where the line is full.
      {"Nazwa rejestru (opcjonalny)", 11, {"Nazwa", "rejestru (o", "pcjonalny)"}},
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"", 10, {}},
      {"   ", 10, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, wrap_text(c.text, c.width)) << c.text << " at " << c.width;
}

}  // namespace
}  // namespace cli
