#include "reader/date.h"

#include "common/char_class.h"
#include "common/utf8.h"

namespace reader {

void _parse_date(std::string_view date_str, std::string& out) {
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

  // Two-digit years up to 50 are this century, later ones the last.
  const int yy = first.value * 10 + second.value;
  const int year = yy <= 50 ? 2000 + yy : 1900 + yy;
  // Month and day are copied as they stand, without any range test.
  const std::string_view month = date_str.substr(starts[2], starts[4] - starts[2]);
  const std::string_view day = date_str.substr(starts[4]);
  const char year_digits[] = {static_cast<char>('0' + year / 1000), static_cast<char>('0' + year / 100 % 10),
                              static_cast<char>('0' + year / 10 % 10), static_cast<char>('0' + year % 10), '-'};
  out.assign(year_digits, sizeof year_digits);
  out.append(month);
  out.push_back('-');
  out.append(day);
}

}  // namespace reader
