/*
 * Checks single-byte case mapping and case-blind string comparison against tables of cases. The
 * mapping table gives both results for each byte, and the comparison table holds pairs that differ
 * in letter case, length or a non-ASCII letter.
 */
#include "common/text/ascii.h"

#include <gtest/gtest.h>

#include <string>

namespace common {
namespace {

// Only A-Z and a-z change; the characters next to them in ASCII and the
// bytes of UTF-8 sequences stay as they are.
TEST(AsciiTest, CaseOfSingleBytes) {
  struct Case {
    char c, lower, upper;
  } cases[] = {
      {'A', 'a', 'A'}, {'Z', 'z', 'Z'},          {'a', 'a', 'A'},          {'z', 'z', 'Z'},          {'m', 'm', 'M'},
      {'@', '@', '@'}, {'[', '[', '['},          {'`', '`', '`'},          {'{', '{', '{'},          {'-', '-', '-'},
      {'5', '5', '5'}, {'\xc4', '\xc4', '\xc4'}, {'\x85', '\x85', '\x85'}, {'\xe1', '\xe1', '\xe1'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.lower, ascii_lower(c.c)) << static_cast<int>(c.c);
    EXPECT_EQ(c.upper, ascii_upper(c.c)) << static_cast<int>(c.c);
  }
}

TEST(AsciiTest, EqualsIgnoringCase) {
  // '@' (0x40) and '`' (0x60) differ only by 0x20, just as 'A' and 'a' do, so a comparison that
  // merely masked that bit would call them equal.
  struct Case {
    std::string a, b;
    bool equal;
  } cases[] = {
      {"", "", true},
      {"Plik Wyjściowy", "pLIK wYJŚCIOWY", false},
      {"Plik Wyjściowy", "pLIK wYJściOWY", true},
      {"abc", "abc.", false},
      {"@", "`", false},
      {"[", "{", false},
      {"Ą", "ą", false},
      {"ą", "ą", true},
      {"a b", "A_B", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.equal, equals_ignoring_ascii_case(c.a, c.b)) << c.a << " / " << c.b;
    // The swapped call shows that the answer doesn't depend on argument order.
    EXPECT_EQ(c.equal, equals_ignoring_ascii_case(c.b, c.a)) << c.b << " / " << c.a;
  }
}

}  // namespace
}  // namespace common
