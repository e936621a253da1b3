/*
 * Tries the tag lines that the inline ASCII check of match passes on, then hands over to the same
 * match_rest.
 */
#include "reader/statement_lines.h"

namespace reader {

bool TagLinePattern::match_other_digits(std::string_view line, std::string_view& name, std::string_view& value) {
  if (line.empty() || line[0] != ':') return false;
  std::size_t pos = 1;
  for (int i = 0; i < 2; ++i) {
    const common::DigitMatch digit = common::match_digit(line, pos);
    if (digit.length == 0) return false;
    // A digit of another script can span several bytes, so a step of one could land inside it.
    pos += digit.length;
  }
  return match_rest(line, pos, name, value);
}

}  // namespace reader
