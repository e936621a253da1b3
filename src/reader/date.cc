#include "reader/date.h"

#include "common/ascii.h"
#include "common/char_class.h"
#include "common/utf8.h"

namespace reader {

namespace {

void assign_date_text(std::string& out, int yy, std::string_view month, std::string_view day) {
  // Two-digit years up to 50 are this century, later ones the last.
  const int year = yy <= 50 ? 2000 + yy : 1900 + yy;
  const char year_digits[] = {static_cast<char>('0' + year / 1000), static_cast<char>('0' + year / 100 % 10),
                              static_cast<char>('0' + year / 10 % 10), static_cast<char>('0' + year % 10), '-'};
  out.assign(year_digits, sizeof year_digits);
  out.append(month);
  out.push_back('-');
  out.append(day);
}

bool is_ascii(char c) { return static_cast<unsigned char>(c) < 0x80; }

}  // namespace

void _parse_date(std::string_view date_str, std::string& out) {
  // Nearly every date is six ASCII characters, the first two digits.
  if (date_str.size() == 6 && common::is_ascii_digit(date_str[0]) && common::is_ascii_digit(date_str[1]) &&
      is_ascii(date_str[2]) && is_ascii(date_str[3]) && is_ascii(date_str[4]) && is_ascii(date_str[5])) {
    assign_date_text(out, (date_str[0] - '0') * 10 + (date_str[1] - '0'), date_str.substr(2, 2), date_str.substr(4));
    return;
  }
  // Six characters, not bytes: the digits may be of any script.
  std::size_t starts[7];  // where each character begins
  std::size_t characters = 0, pos = 0;
  while (pos < date_str.size() && characters < 7) {
    starts[characters++] = pos;
    pos += common::utf8_char_length(date_str, pos);
  }
  out.assign(date_str);
  if (characters != 6 || pos != date_str.size()) return;
  const common::DigitMatch first = common::match_digit(date_str, 0);
  const common::DigitMatch second = common::match_digit(date_str, starts[1]);
  // Callers always pass six digits; anything else comes back unchanged.
  if (first.length == 0 || second.length == 0) return;

  // Month and day are copied as they stand, without any range test.
  assign_date_text(out, first.value * 10 + second.value, date_str.substr(starts[2], starts[4] - starts[2]),
                   date_str.substr(starts[4]));
}

}  // namespace reader
