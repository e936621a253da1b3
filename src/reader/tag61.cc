#include "reader/tag61.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "common/text/ascii.h"
#include "common/text/char_class.h"
#include "reader/amount.h"

namespace reader {
namespace {

// Reads `count` decimal digits of any script from `pos`; false when fewer
// stand there. Nearly always they are ASCII digits, which are looked at
// directly.
bool skip_digits(std::string_view line, std::size_t& pos, int count) {
  const auto n = static_cast<std::size_t>(count);
  if (pos + n <= line.size()) {
    bool ascii = true;
    for (std::size_t i = pos; i < pos + n; ++i) ascii &= common::is_ascii_digit(line[i]);
    if (ascii) {
      pos += n;
      return true;
    }
  }
  std::size_t next = pos;
  for (int i = 0; i < count; ++i) {
    const common::DigitMatch digit = common::match_digit(line, next);
    if (digit.length == 0) return false;
    next += digit.length;
  }
  pos = next;
  return true;
}

// The side on which a reversal ("RC", "RD") moves money: the other one.
char booked_side_of_reversal(char reversed) { return reversed == 'C' ? 'D' : 'C'; }

bool is_type_code_tail(char c) { return common::is_ascii_upper(c) || common::is_ascii_digit(c); }

}  // namespace

// TAG_61_PATTERN against the whole trimmed line, in one pass. Every group
// has exactly one way to match, which is why no backtracking is needed:
// - group 2 is taken exactly when four more digits, or four spaces, follow
//   the value date (without it the mark would have to be a digit or a space);
// - an "R" right after the digits belongs to the mark, an "R" after "C" or
//   "D" is the funds code ("RCR": a reversal of a credit, funds code R);
// - the amount is the longest run of digits, "," and ".", since the type
//   code begins with a capital, which the amount cannot give back;
// - the reference runs to the first "//", or to the end.
std::optional<StatementLine> Tag61Pattern::match(std::string_view line) const {
  StatementLine match;
  match.line_ = line;
  const std::size_t size = line.size();
  std::size_t pos = 0;
  if (!skip_digits(line, pos, 6)) return std::nullopt;  // (\d{6})
  match.date_end_ = pos;
  // (\d{4}| {4})?: an entry date, or four spaces where a bank leaves it out.
  if (!skip_digits(line, pos, 4) && line.substr(pos, 4) == "    ") pos += 4;
  // (R?[CD]): "RC" reverses a credit and is booked as a debit, "RD"
  // reverses a debit and is booked as a credit.
  const bool reversal = pos < size && line[pos] == 'R';
  if (reversal) ++pos;
  if (pos >= size || (line[pos] != 'C' && line[pos] != 'D')) return std::nullopt;
  match.side_ = reversal ? booked_side_of_reversal(line[pos]) : line[pos];
  ++pos;
  if (pos < size && common::is_ascii_upper(line[pos])) ++pos;  // ([A-Z])?
  match.amount_begin_ = pos;                                   // ([\d,\.]+)
  while (pos < size) {
    const char c = line[pos];
    if (common::is_ascii_digit(c) || c == ',' || c == '.') {
      ++pos;
    } else if (const common::DigitMatch digit = common::match_digit(line, pos); digit.length != 0) {
      pos += digit.length;
    } else {
      break;
    }
  }
  if (pos == match.amount_begin_) return std::nullopt;
  // ([A-Z][A-Z0-9]{3}): one capital and three capitals or ASCII digits, as
  // banks write the SWIFT type codes (NTRF, N078, S020).
  if (size - pos < 4 || !common::is_ascii_upper(line[pos]) || !is_type_code_tail(line[pos + 1]) ||
      !is_type_code_tail(line[pos + 2]) || !is_type_code_tail(line[pos + 3])) {
    return std::nullopt;
  }
  match.type_code_ = pos;
  // ((?:[^/]|/(?!/))*)(?://(.*))?$: the reference may hold single slashes
  // (customer references such as "FTRFREF:BPHPBK/081203/0001"); the first
  // "//" begins the bank reference.
  match.slashes_ = std::min(line.find("//", pos + 4), size);
  return match;
}

StatementLine StatementLine::kept(std::string_view line, const Tag61Places& places) {
  if (places.side == 0) {
    // A line too long for the places: matched again, as it was when read.
    std::optional<StatementLine> matched = TAG_61_PATTERN.match(line);
    if (!matched) throw std::logic_error("a kept :61: line that fits no layout");
    return *matched;
  }
  StatementLine kept;
  kept.line_ = line;
  kept.date_end_ = places.date_end;
  kept.type_code_ = places.type_code;
  kept.amount_begin_ = places.type_code;  // the amount is not kept
  kept.slashes_ = places.slashes;
  kept.side_ = places.side;
  return kept;
}

Tag61Places StatementLine::places() const {
  if (line_.size() > UINT16_MAX) return {};  // too long for the places: matched again
  return {static_cast<std::uint16_t>(date_end_), static_cast<std::uint16_t>(type_code_),
          static_cast<std::uint16_t>(slashes_), side_};
}

TransactionLine StatementLine::fields() const {
  TransactionLine result;
  result.value_date = line_.substr(0, date_end_);
  result.side = side_;
  // The layout matched the type code as a capital and three capitals or
  // digits.
  result.type_code = matched_plain_text(line_.substr(type_code_, 4));
  const std::string_view reference = line_.substr(type_code_ + 4, slashes_ - type_code_ - 4);
  if (!reference.empty()) result.reference = common::trim(reference);
  if (slashes_ + 2 < line_.size()) {
    const std::string_view bank_reference = line_.substr(slashes_ + 2);
    result.bank_reference = common::trim(bank_reference);
  }
  return result;
}

std::string_view first_line_of_tag_61(std::string_view value) {
  // Only the first line is read; the lines after it are not.
  return common::trim(value.substr(0, value.find('\n')));
}

TransactionLine _parse_tag_61(std::string_view value) {
  const std::optional<StatementLine> line = TAG_61_PATTERN.match(first_line_of_tag_61(value));
  if (!line) return {};  // still a transaction, just an empty one
  TransactionLine result = line->fields();
  result.amount = convert_amount(line->amount());
  return result;
}

}  // namespace reader
