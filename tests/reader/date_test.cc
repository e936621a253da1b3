#include <gtest/gtest.h>

#include <string>

#include "common/text/plain_text.h"
#include "reader/date.h"

namespace reader {
namespace {

// The date text, and whether it is plain (common/text/plain_text.h).
TEST(DateTest, TurnsSixDigitsIntoDateText) {
  std::string out = "earlier text";  // replaced every time
  const struct {
    std::string in, out;
    bool plain;  // six decimal digits: a plain date text
  } cases[] = {
      {"240131", "2024-01-31", true},
      {"500101", "2050-01-01", true},  // 50 and below: this century
      {"510101", "1951-01-01", true},
      {"000229", "2000-02-29", true},
      {"991231", "1999-12-31", true},
      {"241399", "2024-13-99", true},  // month and day are not checked
      // Other scripts: the year in ASCII, month and day as they stand.
      {"\uFF12\uFF14\uFF10\uFF11\uFF13\uFF11", "2024-\uFF10\uFF11-\uFF13\uFF11", true},
      {"\u0669\u0669\u0660\u0661\u0660\u0662", "1999-\u0660\u0661-\u0660\u0662", true},
      // Anything but six characters comes back unchanged.
      {"", "", false},
      {"24013", "24013", false},
      {"2401311", "2401311", false},
      {"\uFF12\uFF14\uFF10\uFF11\uFF13", "\uFF12\uFF14\uFF10\uFF11\uFF13", false},
      // Six characters that do not begin with two digits: unchanged too.
      {"ab0131", "ab0131", false},
      {"2x0131", "2x0131", false},
      // Six characters that begin with two digits but are not all digits:
      // the others as they stand, in a text that is not plain.
      {"24ab<>", "2024-ab-<>", false},
      {"2401\x1b"
       "1",
       "2024-01-\x1b"
       "1",
       false},
  };
  for (const auto& c : cases) {
    _parse_date(c.in, out);
    EXPECT_EQ(c.out, out) << c.in;
    char room[kDateTextRoom];
    const common::PlainText plain = write_plain_date_text(c.in, room);
    EXPECT_EQ(c.plain, !plain.empty()) << c.in;
    if (!plain.empty()) {
      EXPECT_EQ(c.out, plain.view()) << c.in;
    }
  }
}

}  // namespace
}  // namespace reader
