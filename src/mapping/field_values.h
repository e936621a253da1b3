// The values of record fields as the import file carries them: a date as its
// date text YYYY-MM-DD (reader/date.h), every other text as it stands;
// balances and amounts as numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "common/text/plain_text.h"
#include "reader/date.h"
#include "reader/records.h"
#include "reader/transaction_fields.h"

namespace mapping {

// A text, a plain text (common/text/plain_text.h: dates, codes, account
// digits), a number, or no value: a missing or absent field. A value is
// plain only when it was made of a PlainText.
class FieldValue : common::PlainTextMaker {
 public:
  enum class Kind : std::uint8_t { none, text, plain_text, number };

  constexpr FieldValue() = default;
  static constexpr FieldValue of_text(std::string_view text) { return {Kind::text, text, 0.0}; }
  static constexpr FieldValue of_plain(common::PlainText text) { return {Kind::plain_text, text.view(), 0.0}; }
  static constexpr FieldValue of_number(double value) { return {Kind::number, {}, value}; }

  constexpr Kind kind() const { return kind_; }
  // The text of a text or a plain text.
  constexpr std::string_view text() const { return text_; }
  // The text of a plain text: a value of that kind is made of a PlainText
  // only, and gives it back.
  constexpr common::PlainText plain_text() const { return matched_plain_text(text_); }
  constexpr double number() const { return number_; }

 private:
  constexpr FieldValue(Kind kind, std::string_view text, double number) : kind_(kind), text_(text), number_(number) {}

  Kind kind_ = Kind::none;
  std::string_view text_;
  double number_ = 0.0;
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
  static FieldValue text(std::string_view text) { return FieldValue::of_text(text); }
  static FieldValue plain(common::PlainText text) { return FieldValue::of_plain(text); }
  static FieldValue number(double value) { return FieldValue::of_number(value); }
  static FieldValue text_if(const std::optional<std::string_view>& value) {
    return value ? text(*value) : FieldValue{};
  }
  static FieldValue plain_if(const std::optional<common::PlainText>& value) {
    return value ? plain(*value) : FieldValue{};
  }
  // A record's dates are six decimal digits, as the reader matched them:
  // their date texts are plain.
  FieldValue date(std::string_view six_digits) {
    const common::PlainText text = reader::write_plain_date_text(six_digits, date_);
    if (text.empty()) throw std::logic_error("a record's date that is not six digits");
    return plain(text);
  }

  char date_[reader::kDateTextRoom];
};

template <reader::StatementField Field>
FieldValue FieldValues::of(const reader::StatementRecord& record) {
  using reader::StatementField;
  if constexpr (Field == StatementField::account_number) {
    return record.account_number ? text(*record.account_number) : FieldValue{};
  } else if constexpr (Field == StatementField::statement_date) {
    return record.statement_date ? date(record.statement_date->view()) : FieldValue{};
  } else if constexpr (Field == StatementField::currency) {
    return record.currency ? text(record.currency->view()) : FieldValue{};  // three capitals, checked as any text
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
    return plain(fields.operation_side == 'C' ? common::PlainText::literal("C") : common::PlainText::literal("D"));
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
