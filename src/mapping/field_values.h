// The values of record fields as the import file carries them: a date as its
// date text YYYY-MM-DD (reader/date.h), every other text as it stands;
// balances and amounts as numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "reader/date.h"
#include "reader/records.h"
#include "reader/transaction_fields.h"

namespace mapping {

// A text, a text that no output format escapes or forbids (dates, codes,
// account digits), a number, or no value: a missing or absent field.
struct FieldValue {
  enum class Kind : std::uint8_t { none, text, plain_text, number };
  Kind kind = Kind::none;
  std::string_view text;
  double number = 0.0;
};

// The values of fields, each field by its own code (the field is a template
// argument). A date text made here is valid until the next date.
class FieldValues {
 public:
  template <reader::StatementField Field>
  FieldValue of(const reader::StatementRecord& record);
  template <reader::TransactionField Field>
  FieldValue of(const reader::TransactionFields& fields);

 private:
  static FieldValue text(std::string_view text) { return {FieldValue::Kind::text, text, 0.0}; }
  static FieldValue plain(std::string_view text) { return {FieldValue::Kind::plain_text, text, 0.0}; }
  static FieldValue number(double value) { return {FieldValue::Kind::number, {}, value}; }
  static FieldValue text_if(const std::optional<std::string_view>& value) {
    return value ? text(*value) : FieldValue{};
  }
  static FieldValue plain_if(const std::optional<std::string_view>& value) {
    return value ? plain(*value) : FieldValue{};
  }
  FieldValue date(std::string_view six_digits) {
    return plain({date_, static_cast<std::size_t>(reader::write_date_text(six_digits, date_) - date_)});
  }

  char date_[reader::kDateTextRoom];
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
FieldValue FieldValues::of(const reader::TransactionFields& fields) {
  using reader::TransactionField;
  if constexpr (Field == TransactionField::operation_date) {
    return fields.operation_date ? date(*fields.operation_date) : FieldValue{};
  } else if constexpr (Field == TransactionField::operation_side) {
    if (fields.operation_side == 0) return {};
    return plain(fields.operation_side == 'C' ? "C" : "D");
  } else if constexpr (Field == TransactionField::amount) {
    return number(fields.amount);
  } else if constexpr (Field == TransactionField::counterparty_name) {
    return text_if(fields.counterparty_name);
  } else if constexpr (Field == TransactionField::title) {
    return text_if(fields.title);
  } else if constexpr (Field == TransactionField::counterparty_account) {
    return plain_if(fields.counterparty_account);  // decimal digits
  } else if constexpr (Field == TransactionField::bank_operation_code) {
    return plain_if(fields.bank_operation_code);  // a type code of capitals and digits, or three digits
  } else if constexpr (Field == TransactionField::operation_id) {
    return text_if(fields.operation_id);
  } else if constexpr (Field == TransactionField::bank_reference) {
    return text_if(fields.bank_reference);
  } else {
    return {};  // the fields that nothing fills
  }
}

}  // namespace mapping
