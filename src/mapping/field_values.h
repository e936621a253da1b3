// The values of record fields as the import file carries them: a date as its
// date text YYYY-MM-DD (reader/date.h), a detail text marked as spaced as the
// words of its stretch joined by single spaces, every other text as it
// stands; balances and amounts as numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reader/date.h"
#include "reader/records.h"
#include "reader/statement_list.h"

namespace mapping {

// A text, a text that no output format escapes or forbids (dates, codes,
// account digits), a number, or no value: a missing or absent field.
struct FieldValue {
  enum class Kind : std::uint8_t { none, text, plain_text, number };
  Kind kind = Kind::none;
  std::string_view text;
  double number = 0.0;
};

// Reads the fields of the records of `list`, each field by its own code
// (the field is a template argument). A text made here, a date text or a
// spaced detail text, is valid until the next read.
class FieldValues {
 public:
  explicit FieldValues(const reader::StatementList& list) : list_(list) {}

  template <reader::StatementField Field>
  FieldValue of(const reader::StatementRecord& record);
  template <reader::TransactionField Field>
  FieldValue of(const reader::TransactionRecord& record);

 private:
  static FieldValue text(std::string_view text) { return {FieldValue::Kind::text, text, 0.0}; }
  static FieldValue plain(std::string_view text) { return {FieldValue::Kind::plain_text, text, 0.0}; }
  static FieldValue number(double value) { return {FieldValue::Kind::number, {}, value}; }
  FieldValue text(reader::TextRef ref) const { return ref.has_value() ? text(list_.text(ref)) : FieldValue{}; }
  FieldValue plain(reader::TextRef ref) const { return ref.has_value() ? plain(list_.text(ref)) : FieldValue{}; }
  FieldValue date(std::string_view six_digits) {
    return plain({date_, static_cast<std::size_t>(reader::write_date_text(six_digits, date_) - date_)});
  }
  FieldValue spaced_text(reader::TextRef ref, bool spaced);

  const reader::StatementList& list_;
  char date_[reader::kDateTextRoom];
  std::string spaced_;
};

template <reader::StatementField Field>
FieldValue FieldValues::of(const reader::StatementRecord& record) {
  using reader::StatementField;
  if constexpr (Field == StatementField::account_number) {
    return record.account_number ? text(*record.account_number) : FieldValue{};
  } else if constexpr (Field == StatementField::statement_date) {
    return record.statement_date ? date(*record.statement_date) : FieldValue{};
  } else if constexpr (Field == StatementField::currency) {
    return record.currency ? plain(*record.currency) : FieldValue{};
  } else if constexpr (Field == StatementField::opening_balance) {
    return record.opening_balance ? number(*record.opening_balance) : FieldValue{};
  } else if constexpr (Field == StatementField::closing_balance) {
    return record.closing_balance ? number(*record.closing_balance) : FieldValue{};
  } else {
    return {};  // the entries, which are no value of this kind
  }
}

template <reader::TransactionField Field>
FieldValue FieldValues::of(const reader::TransactionRecord& record) {
  using reader::TransactionField;
  if constexpr (Field == TransactionField::operation_date) {
    return record.operation_date.has_value() ? date(list_.text(record.operation_date)) : FieldValue{};
  } else if constexpr (Field == TransactionField::operation_side) {
    if (record.operation_side == 0) return {};
    return plain(record.operation_side == 'C' ? "C" : "D");
  } else if constexpr (Field == TransactionField::amount) {
    return number(record.amount);
  } else if constexpr (Field == TransactionField::counterparty_name) {
    return spaced_text(record.counterparty_name, record.counterparty_name_spaced);
  } else if constexpr (Field == TransactionField::title) {
    return spaced_text(record.title, record.title_spaced);
  } else if constexpr (Field == TransactionField::counterparty_account ||
                       Field == TransactionField::bank_operation_code) {
    return plain(Field == TransactionField::counterparty_account ? record.counterparty_account
                                                                   : record.bank_operation_code);
  } else if constexpr (Field == TransactionField::operation_id) {
    return text(record.operation_id);
  } else if constexpr (Field == TransactionField::bank_reference) {
    return text(record.bank_reference);
  } else {
    return {};  // the fields that nothing fills
  }
}

}  // namespace mapping
