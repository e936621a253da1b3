// _parse_tag_61: the statement line of one booking, the value of a :61: tag.
//
// Only the value's first line is read, trimmed, and it must match
// TAG_61_PATTERN as a whole, written as banks write the line:
//   ^(\d{6})(\d{4}| {4})?(R?[CD])([A-Z])?([\d,\.]+)([A-Z][A-Z0-9]{3})
//    ((?:[^/]|/(?!/))*)(?://(.*))?$
// the value date YYMMDD; an entry date MMDD, or four spaces where a bank
// leaves it out (not stored); the mark C, D, RC or RD (a reversal of a
// credit, booked as a debit, and of a debit, booked as a credit); a funds
// code (not stored); the amount; the type code (NTRF, N078, S020); the
// reference, which may hold single slashes; after the first "//", the
// bank's reference.
//
// StatementLine is the one owner of that layout: it matches a line, gives
// the places of its groups that a transaction record keeps (Tag61Places),
// and gives the line's fields back from the line and those places when
// the record is written.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/text/plain_text.h"

namespace reader {

// Where the groups of a matched line stand, as a record keeps them: eight
// bytes. A side of 0 says that the line was too long for these places; it
// is then matched again when it is read back.
struct Tag61Places {
  std::uint16_t date_end = 0;   // the end of the value date
  std::uint16_t type_code = 0;  // the start of the type code
  std::uint16_t slashes = 0;    // the first "//", or the end of the line
  char side = 0;                // 'C' or 'D'
};

// What a line gives its transaction; the texts view into the line.
struct TransactionLine {
  double amount = 0.0;                             // never negative
  std::optional<std::string_view> value_date;      // the six digits YYMMDD
  char side = 0;                                   // 'C' or 'D', 0 for none
  std::optional<common::PlainText> type_code;      // a capital and three capitals or digits
  std::optional<std::string_view> reference;       // trimmed; empty when white space alone
  std::optional<std::string_view> bank_reference;  // trimmed
};

// A line that fits the layout, with the places of its groups.
class StatementLine : common::PlainTextMaker {
 public:
  // The line read back from the places that a record kept for it: matched
  // again only when it kept none.
  static StatementLine kept(std::string_view line, const Tag61Places& places);

  // The places to keep.
  Tag61Places places() const;
  // The amount's characters, for the amount conversion (amount.h).
  std::string_view amount() const { return line_.substr(amount_begin_, type_code_ - amount_begin_); }
  // Every field but the amount, which stays 0.0: the value date, the side
  // "C" or "D" (a reversal books on the other side: "RC" gives "D", "RD"
  // gives "C"), the type code, the reference trimmed (none when empty, the
  // empty text when white space alone) and the bank's reference trimmed
  // (none when there is none or it is empty).
  TransactionLine fields() const;

 private:
  friend struct Tag61Pattern;
  StatementLine() = default;

  std::string_view line_;
  std::size_t date_end_ = 0;
  std::size_t amount_begin_ = 0;  // kept only until the places are
  std::size_t type_code_ = 0;
  std::size_t slashes_ = 0;  // line_.size() when there are none
  char side_ = 0;
};

struct Tag61Pattern {
  // `line`, the trimmed first line of a value, when it fits the layout.
  std::optional<StatementLine> match(std::string_view line) const;
};
inline constexpr Tag61Pattern TAG_61_PATTERN{};

// The trimmed first line of a :61: value.
std::string_view first_line_of_tag_61(std::string_view value);

// The line of a new transaction: every field of StatementLine::fields and
// the amount. A line that fits no layout still gives a transaction: amount
// 0.0 and nothing else. Throws AmountError (amount.h) when the amount
// characters cannot be converted.
TransactionLine _parse_tag_61(std::string_view value);

}  // namespace reader
