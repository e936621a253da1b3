// _parse_balance: the value of a balance tag (60F, 62F).
//
// BALANCE_PATTERN, "^([CD])(\d{6})([A-Z]{3})([\d,\.]+)$", is matched against
// the whole value after every line feed and every plain space (U+0020) has
// been removed from it: the mark C or D, the date YYMMDD in decimal digits of
// any script, the currency in three ASCII capitals, the amount in decimal
// digits, commas and points. Nothing may stand before the mark or after the
// amount.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace reader {

struct BalanceInfo {
  std::string date;      // the six digits YYMMDD (_parse_date makes the date text)
  std::string currency;  // three ASCII capitals
  double amount = 0.0;   // negative for a debit ("D") balance, never -0.0
};

// The groups of BALANCE_PATTERN in a text without line feeds and spaces.
struct BalanceMatch {
  char mark = 0;
  std::string_view date, currency, amount;
};

struct BalancePattern {
  bool match(std::string_view text, BalanceMatch& match) const;
};
inline constexpr BalancePattern BALANCE_PATTERN{};

// The balance, or nothing when the value lacks the layout. Throws
// AmountError (amount.h) when the amount characters cannot be converted.
std::optional<BalanceInfo> _parse_balance(std::string_view value);

}  // namespace reader
