// MT940Parser::_parse_86: a normalised detail text read by position and by
// keywords: a leading three-digit code, then "tyt:" (title), "dla:"
// (counterparty name) and "na rach:" (counterparty account), searched
// independently through the rest of the text.
#include <algorithm>

#include "common/char_class.h"
#include "reader/mt940_parser.h"

namespace reader {
namespace {

std::size_t skip_white_space(std::string_view text, std::size_t pos) {
  while (const std::size_t length = common::match_white_space(text, pos)) pos += length;
  return pos;
}

// "^\s*(\d{3})\s+(.*)$": on a match, `code` is the three digits and `rest`
// what follows the white space after them.
bool match_leading_code(std::string_view text, std::string_view& code, std::string_view& rest) {
  const std::size_t code_begin = skip_white_space(text, 0);
  std::size_t pos = code_begin;
  for (int i = 0; i < 3; ++i) {
    const common::DigitMatch digit = common::match_digit(text, pos);
    if (digit.length == 0) return false;
    pos += digit.length;
  }
  const std::size_t rest_begin = skip_white_space(text, pos);
  if (rest_begin == pos) return false;  // "\s+" needs at least one
  // "(.*)$": the rest holds no line feed, except one that ends the text.
  std::string_view tail = text.substr(rest_begin);
  const std::size_t lf = tail.find('\n');
  if (lf != std::string_view::npos) {
    if (lf + 1 != tail.size()) return false;
    tail.remove_suffix(1);
  }
  code = text.substr(code_begin, pos - code_begin);
  rest = tail;
  return true;
}

// The keyword's letters at `pos`, each in either ASCII case; other
// characters of the keyword (the space of "na rach") match only themselves.
bool keyword_at(std::string_view text, std::size_t pos, std::string_view keyword) {
  if (text.size() - pos < keyword.size()) return false;
  for (std::size_t i = 0; i < keyword.size(); ++i) {
    const char k = keyword[i];
    const char c = text[pos + i];
    const bool letter = k >= 'a' && k <= 'z';
    if (letter ? (c | 0x20) != k : c != k) return false;
  }
  return true;
}

// Where the colon of the keyword at `pos` ends (the keyword, for some an
// optional full stop, then ":"), or npos when no keyword stands at `pos`.
std::size_t keyword_colon_end(std::string_view text, std::size_t pos, std::string_view keyword, bool full_stop) {
  if (!keyword_at(text, pos, keyword)) return std::string_view::npos;
  pos += keyword.size();
  if (full_stop && pos < text.size() && text[pos] == '.') ++pos;
  if (pos >= text.size() || text[pos] != ':') return std::string_view::npos;
  return pos + 1;
}

// "keyword:\s*([^;]+)" searched through the whole text: the first
// occurrence with at least one character between its colon and the next
// ";" (or the end) gives that stretch, trimmed.
bool find_keyword_text(std::string_view text, std::string_view keyword, bool full_stop, std::string_view& value) {
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    const std::size_t after = keyword_colon_end(text, pos, keyword, full_stop);
    if (after == std::string_view::npos) continue;
    const std::size_t stretch_end = std::min(text.find(';', after), text.size());
    if (stretch_end == after) continue;  // nothing for "[^;]+" to take
    value = common::trim(text.substr(after, stretch_end - after));
    return true;
  }
  return false;
}

// "na rach\.?:\s*(\d+)": the first occurrence whose colon is followed,
// after any white space, by a decimal digit gives the run of digits.
bool find_account(std::string_view text, std::string_view& account) {
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    const std::size_t after = keyword_colon_end(text, pos, "na rach", true);
    if (after == std::string_view::npos) continue;
    const std::size_t digits_begin = skip_white_space(text, after);
    std::size_t digits_end = digits_begin;
    while (const std::size_t length = common::match_digit(text, digits_end).length) digits_end += length;
    if (digits_end == digits_begin) continue;
    account = text.substr(digits_begin, digits_end - digits_begin);
    return true;
  }
  return false;
}

}  // namespace

TransactionDetails MT940Parser::_parse_86(std::string_view text) const {
  TransactionDetails details;
  details[TxField::title] = Field::absent();
  details[TxField::counterparty_name] = Field::absent();
  details[TxField::counterparty_account] = Field::absent();
  details[TxField::bank_operation_code] = Field::absent();

  std::string_view code, rest = text;
  if (match_leading_code(text, code, rest)) details[TxField::bank_operation_code] = Field::of(code);

  std::string_view found;
  if (find_keyword_text(rest, "tyt", true, found)) {
    details[TxField::title] = Field::of(found);
  } else {
    // Without a keyword the title is what stands before the first ";".
    details[TxField::title] = Field::of(common::trim(rest.substr(0, rest.find(';'))));
  }
  if (find_keyword_text(rest, "dla", false, found)) details[TxField::counterparty_name] = Field::of(found);
  if (find_account(rest, found)) details[TxField::counterparty_account] = Field::of(found);
  return details;
}

}  // namespace reader
