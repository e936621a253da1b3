// _parse_date: the file's six-digit YYMMDD as the date text YYYY-MM-DD.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "common/text/ascii.h"
#include "common/text/plain_text.h"

namespace reader {

// The most bytes of the date text of six digits of up to four bytes each.
inline constexpr std::size_t kDateTextRoom = 22;

// Writes the date text of `six_digits`, six decimal digits of any script,
// at `out`, which has room for kDateTextRoom bytes; returns the end.
char* write_date_text(std::string_view six_digits, char* out);

// Date texts of six decimal digits: ASCII digits and hyphens, and the
// month's and day's digits as they stand, which no format escapes.
class DateTexts : common::PlainTextMaker {
 public:
  // write_plain_date_text below.
  static common::PlainText write(std::string_view d, char* out) {
    // Nearly every date is six ASCII digits: written here, where the
    // caller is.
    if (d.size() == 6 && common::is_ascii_digit(d[0]) && common::is_ascii_digit(d[1]) && common::is_ascii_digit(d[2]) &&
        common::is_ascii_digit(d[3]) && common::is_ascii_digit(d[4]) && common::is_ascii_digit(d[5])) {
      // The year's last two digits are the first two of the date.
      const bool this_century = (d[0] - '0') * 10 + (d[1] - '0') <= 50;
      const char text[10] = {
          this_century ? '2' : '1', this_century ? '0' : '9', d[0], d[1], '-', d[2], d[3], '-', d[4], d[5]};
      std::memcpy(out, text, sizeof text);
      return matched_plain_text({out, sizeof text});
    }
    return write_other_digits(d, out);
  }

 private:
  // Digits of other scripts, or no six digits (the empty text).
  static common::PlainText write_other_digits(std::string_view d, char* out);
};

// The date text of `six_digits` as a plain text (common/text/plain_text.h)
// when they are six decimal digits of any script; otherwise the empty
// text, and nothing is written.
inline common::PlainText write_plain_date_text(std::string_view six_digits, char* out) {
  return DateTexts::write(six_digits, out);
}

// Given six characters whose first two are decimal digits (of any script),
// makes `out` the year in four ASCII digits (2000 + YY for YY up to 50,
// 1900 + YY after), "-", the month and "-", the day, month and day copied as
// they stand without any range test: "240131" gives "2024-01-31", "510101"
// gives "1951-01-01". Any other text is copied unchanged.
void _parse_date(std::string_view date_str, std::string& out);

}  // namespace reader
