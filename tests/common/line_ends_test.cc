/*
 * Checks that line ends are folded to LF within the text's own memory, and that an offset is
 * turned into a line number counted from 1.
 */
#include "common/text/line_ends.h"

#include <gtest/gtest.h>

#include <string>

namespace common {
namespace {

TEST(LineEndsTest, FoldsCrLfAndLoneCrIntoLf) {
  const struct {
    std::string text, folded;
  } cases[] = {
      {"", ""},
      {"a\nb", "a\nb"},
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\rb\r", "a\nb\n"},
      {"\r\r\n\n\r", "\n\n\n\n"},  // CR, then CR LF, then LF, then CR
      {"\r", "\n"},
      {"x\r\r", "x\n\n"},
      {"tekst \xC5\x82\r\n\r\xC3\xB3", "tekst \xC5\x82\n\n\xC3\xB3"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    // The fold returns the new length and resize drops the leftover tail: "a\r\nb\r\n" shrinks
    // from 6 bytes to 4.
    text.resize(fold_line_ends({text.data(), text.size()}));
    EXPECT_EQ(c.folded, text) << testing::PrintToString(c.text);
  }
}

TEST(LineEndsTest, CountsLinesByLineFeeds) {
  const std::string text = "a\nbb\n\nc";
  EXPECT_EQ(1u, line_number(text, 0));
  EXPECT_EQ(1u, line_number(text, 1));  // the line feed ends its own line
  EXPECT_EQ(2u, line_number(text, 2));
  // The number is one more than the LFs before the offset: those at 1 and 4 precede offset 5,
  // giving 3.
  EXPECT_EQ(3u, line_number(text, 5));
  EXPECT_EQ(4u, line_number(text, 6));
}

}  // namespace
}  // namespace common
