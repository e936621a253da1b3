// _parse_tag_61: the statement line of one booking, the value of a :61: tag.
//
// Only the value's first line is read, trimmed, and it must match
// TAG_61_PATTERN as a whole, written as banks write the line:
//   ^(\d{6})(\d{4}| {4})?(R?[CD])([A-Z])?([\d,\.]+)([A-Z][A-Z0-9]{3})
//    ((?:[^/]|/(?!/))*)(?://(.*))?$
// the value date YYMMDD; an entry date MMDD, or four spaces where a bank
// leaves it out (not stored); the mark C, D, RC or RD (a reversal of a
// credit, booked as a debit, and of a debit, booked as a credit); a funds code (not
// stored); the amount; the type code (NTRF, N078, S020); the reference, which
// may hold single slashes; after the first "//", the bank's reference.
#pragma once

#include <optional>
#include <string_view>

#include "common/char_class.h"

namespace reader {

// The groups of TAG_61_PATTERN that a record uses.
struct Tag61Match {
  std::string_view value_date;      // group 1
  char side = 0;                    // group 3: 'C' or 'D', a reversal's the other
  std::string_view amount;          // group 5
  std::string_view type_code;       // group 6
  std::string_view reference;       // group 7
  bool has_bank_reference = false;  // group 8 matched
  std::string_view bank_reference;  // group 8
};

struct Tag61Pattern {
  bool match(std::string_view line, Tag61Match& match) const;
};
inline constexpr Tag61Pattern TAG_61_PATTERN{};

// What the line gives its transaction; the texts view into the tag's value.
struct TransactionLine {
  std::string_view line;                       // the first line, trimmed, when it fits the layout
  const char* slashes = nullptr;               // its first "//", or its end when it has none
  double amount = 0.0;                         // never negative
  std::optional<std::string_view> value_date;  // the six digits YYMMDD
  char side = 0;                               // 'C' or 'D', 0 for none
  std::optional<std::string_view> type_code;
  std::optional<std::string_view> reference;
  std::optional<std::string_view> bank_reference;
};

// The line of a new transaction. For a line that fits the layout: the value
// date, the side "C" or "D" (a reversal books on the other side: "RC" gives
// "D", "RD" gives "C"), the
// amount, the type code, the reference trimmed (none when empty, the empty
// text when white space alone) and the bank's reference trimmed (none when
// there is none or it is empty). A line that fits no layout still gives a
// transaction: amount 0.0 and nothing else. Throws AmountError (amount.h)
// when the amount characters cannot be converted.
TransactionLine _parse_tag_61(std::string_view value);

// The same for `line`, the trimmed first line of a value, that fits the
// layout as `match` found: every field but the amount, which stays 0.0.
inline TransactionLine line_fields(std::string_view line, const Tag61Match& match) {
  TransactionLine result;
  result.line = line;
  result.slashes = match.has_bank_reference ? match.bank_reference.data() - 2 : line.data() + line.size();
  result.value_date = match.value_date;
  result.side = match.side;
  result.type_code = match.type_code;
  if (!match.reference.empty()) result.reference = common::trim(match.reference);
  if (match.has_bank_reference && !match.bank_reference.empty()) {
    result.bank_reference = common::trim(match.bank_reference);
  }
  return result;
}

// The match of `line`, which fits the layout, from where its value date
// ends, its type code begins and its first "//" stands (its end when it
// has none), and its side.
inline Tag61Match match_at(std::string_view line, std::size_t date_end, std::size_t type_code, std::size_t slashes,
                           char side) {
  Tag61Match match;
  match.value_date = line.substr(0, date_end);
  match.side = side;
  match.type_code = line.substr(type_code, 4);
  match.reference = line.substr(type_code + 4, slashes - type_code - 4);
  match.has_bank_reference = slashes < line.size();
  if (match.has_bank_reference) match.bank_reference = line.substr(slashes + 2);
  return match;
}

}  // namespace reader
