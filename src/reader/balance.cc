#include "reader/balance.h"

#include <array>
#include <cstring>
#include <string>

#include "common/text/ascii.h"
#include "common/text/char_class.h"
#include "reader/amount.h"

namespace reader {
namespace {

bool is_removed(char c) { return c == '\n' || c == ' '; }

}  // namespace

bool BalancePattern::match(std::string_view text, BalanceMatch& match) const {
  if (text.empty() || (text[0] != 'C' && text[0] != 'D')) return false;
  match.mark = text[0];
  std::size_t pos = 1;
  for (int i = 0; i < 6; ++i) {
    if (pos < text.size() && common::is_ascii_digit(text[pos])) {
      ++pos;
      continue;
    }
    const common::DigitMatch digit = common::match_digit(text, pos);
    if (digit.length == 0) return false;
    pos += digit.length;
  }
  match.date = text.substr(1, pos - 1);
  if (text.size() - pos < 3) return false;
  for (std::size_t i = pos; i < pos + 3; ++i) {
    if (!common::is_ascii_upper(text[i])) return false;
  }
  match.currency = text.substr(pos, 3);
  pos += 3;
  const std::size_t amount_begin = pos;
  while (pos < text.size()) {
    const char c = text[pos];
    if (common::is_ascii_digit(c) || c == ',' || c == '.') {
      ++pos;
      continue;
    }
    const common::DigitMatch digit = common::match_digit(text, pos);
    if (digit.length == 0) return false;  // nothing may follow the amount
    pos += digit.length;
  }
  if (pos == amount_begin) return false;
  match.amount = text.substr(amount_begin);
  return true;
}

std::optional<BalanceInfo> _parse_balance(std::string_view value) {
  // Line feeds and plain spaces are removed before matching, so a balance
  // may be written as " C 240131 PLN 1 234,56" or run onto a second line.
  // Most values hold neither and are matched where they stand.
  std::size_t removed = 0;
  if (std::memchr(value.data(), ' ', value.size()) != nullptr ||
      std::memchr(value.data(), '\n', value.size()) != nullptr) {
    for (char c : value) removed += is_removed(c);
  }
  std::array<char, 128> small;
  std::string large;
  std::string_view text = value;
  if (removed != 0) {
    char* out = small.data();
    if (value.size() - removed > small.size()) {
      large.resize(value.size() - removed);
      out = large.data();
    }
    std::size_t length = 0;
    for (char c : value) {
      if (!is_removed(c)) out[length++] = c;
    }
    text = std::string_view(out, length);
  }

  BalanceMatch match;
  if (!BALANCE_PATTERN.match(text, match)) return std::nullopt;
  BalanceInfo info{std::string(match.date), std::string(match.currency), convert_amount(match.amount)};
  // The mark is kept: an overdrawn account's balance is negative. A debit
  // zero stays 0.0, never -0.0.
  if (match.mark == 'D' && info.amount != 0.0) info.amount = -info.amount;
  return info;
}

}  // namespace reader
