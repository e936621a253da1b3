#include <gtest/gtest.h>

#include <string>

#include "reader/date.h"

namespace reader {
namespace {

TEST(DateTest, TurnsSixDigitsIntoDateText) {
  std::string out = "earlier text";  // replaced every time
  const struct {
    std::string in, out;
  } cases[] = {
      {"240131", "2024-01-31"},
      {"500101", "2050-01-01"},  // 50 and below: this century
      {"510101", "1951-01-01"},
      {"000229", "2000-02-29"},
      {"991231", "1999-12-31"},
      {"241399", "2024-13-99"},  // month and day are not checked
      // Other scripts: the year in ASCII, month and day as they stand.
      {"\uFF12\uFF14\uFF10\uFF11\uFF13\uFF11", "2024-\uFF10\uFF11-\uFF13\uFF11"},
      {"\u0669\u0669\u0660\u0661\u0660\u0662", "1999-\u0660\u0661-\u0660\u0662"},
      // Anything but six characters comes back unchanged.
      {"", ""},
      {"24013", "24013"},
      {"2401311", "2401311"},
      {"\uFF12\uFF14\uFF10\uFF11\uFF13", "\uFF12\uFF14\uFF10\uFF11\uFF13"},
      // Six characters that do not begin with two digits: unchanged too.
      {"ab0131", "ab0131"},
      {"2x0131", "2x0131"},
  };
  for (const auto& c : cases) {
    _parse_date(c.in, out);
    EXPECT_EQ(c.out, out) << c.in;
  }
}

}  // namespace
}  // namespace reader
