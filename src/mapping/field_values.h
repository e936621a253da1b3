// The value of a record field as the import file carries it: a date as its
// date text YYYY-MM-DD (_parse_date), a detail text marked as spaced as the
// words of its stretch joined by single spaces, every other text as it
// stands; balances and amounts as numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reader/records.h"
#include "reader/statement_list.h"

namespace mapping {

// A text, a number, or no value (a missing or absent field, or the entries
// list, which is no value of this kind).
struct FieldValue {
  enum class Kind : std::uint8_t { none, text, number };
  Kind kind = Kind::none;
  std::string_view text;
  double number = 0.0;
};

// Reads the fields of the records of `list`. A text made here (a date text,
// a spaced detail text) is valid until the next read.
class FieldValues {
 public:
  explicit FieldValues(const reader::StatementList& list) : list_(list) {}

  FieldValue of(const reader::StatementRecord& record, reader::StatementField field);
  FieldValue of(const reader::TransactionRecord& record, reader::TransactionField field);

 private:
  FieldValue text(reader::TextRef ref) const;
  FieldValue date(std::string_view six_digits);
  FieldValue spaced_text(reader::TextRef ref, bool spaced);

  const reader::StatementList& list_;
  std::string made_;
};

}  // namespace mapping
