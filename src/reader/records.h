// The reader's records: one StatementRecord for each statement of the file,
// holding its transactions as TransactionRecords. They are all that passes
// from the reader to the mapping, under the reader's internal field names.
//
// A field holds a value or not. Statement fields are missing until their tag
// sets them; transaction fields without a value are absent. The empty text
// is a value. Texts are views into the storage of the StatementList that
// holds the records (statement_list.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "common/large_memory.h"

namespace reader {

// A text that a record may hold or not: no value, or a view of a text,
// possibly empty. Twelve bytes, since a large file holds millions of them.
class OptionalText {
 public:
  constexpr OptionalText() = default;  // no value
  static OptionalText of(std::string_view text) {
    if (text.size() > UINT32_MAX) throw std::length_error("field text longer than 4 GiB");
    OptionalText field;
    // A null pointer means "no value", so the empty text needs another one.
    field.data_ = text.data() != nullptr ? text.data() : "";
    field.size_ = static_cast<std::uint32_t>(text.size());
    return field;
  }

  bool has_value() const { return data_ != nullptr; }
  // The text; the empty text when there is no value.
  std::string_view text() const { return {data_ != nullptr ? data_ : "", size_}; }

 private:
  const char* data_ = nullptr;
  std::uint32_t size_ = 0;
};

// One booking: a :61: line and the details of the :86: texts after it.
struct TransactionRecord {
  OptionalText operation_date;       // YYYY-MM-DD, the value date
  OptionalText operation_side;       // "C" or "D"
  double amount = 0.0;               // never negative; 0.0 for a line that fits no layout
  OptionalText counterparty_name;    // from :86:
  OptionalText title;                // from :86:
  OptionalText counterparty_account; // from :86:, decimal digits
  OptionalText bank_operation_code;  // the type code of :61:, replaced by each :86:
  OptionalText operation_id;         // the reference of :61:
  OptionalText bank_reference;       // the bank's reference of :61:
  // The import format also names virtual_account, counterparty_address,
  // xl_counterparty_acronym, xl_operation_code and xl_gidtype: nothing in a
  // statement file fills them, so they are absent in every record and have
  // no storage.
};

// One statement: its header fields and its transactions in file order.
struct StatementRecord {
  OptionalText account_number;            // :25: as it stands
  std::optional<double> opening_balance;  // :60F:, negative for a debit balance
  OptionalText statement_date;            // YYYY-MM-DD, from :60F:
  OptionalText currency;                  // from :60F:
  std::optional<double> closing_balance;  // :62F:, negative for a debit balance
  std::vector<TransactionRecord, common::LargeAllocator<TransactionRecord>> entries;
};

// The internal field names, as the mapping table names them.
enum class StatementField { account_number, entries, statement_date, opening_balance, closing_balance, currency };
inline constexpr std::array<std::string_view, 6> kStatementFieldNames = {
    "account_number", "entries", "statement_date", "opening_balance", "closing_balance", "currency",
};

enum class TransactionField {
  operation_date,
  operation_side,
  amount,
  counterparty_name,
  title,
  counterparty_account,
  virtual_account,
  counterparty_address,
  bank_operation_code,
  operation_id,
  bank_reference,
  xl_counterparty_acronym,
  xl_operation_code,
  xl_gidtype,
};
inline constexpr std::array<std::string_view, 14> kTransactionFieldNames = {
    "operation_date", "operation_side", "amount",         "counterparty_name", "title",
    "counterparty_account", "virtual_account", "counterparty_address", "bank_operation_code",
    "operation_id", "bank_reference", "xl_counterparty_acronym", "xl_operation_code", "xl_gidtype",
};

// The value of one field: a text, a number, or none.
struct FieldValue {
  enum class Kind : std::uint8_t { none, text, number };
  Kind kind = Kind::none;
  std::string_view text;
  double number = 0.0;

  static FieldValue of(const OptionalText& field) {
    return field.has_value() ? FieldValue{Kind::text, field.text(), 0.0} : FieldValue{};
  }
  static FieldValue of(const std::optional<double>& field) {
    return field ? FieldValue{Kind::number, {}, *field} : FieldValue{};
  }
  static FieldValue of(double number) { return {Kind::number, {}, number}; }
};

// The value of a statement field; `entries` is no value of this kind.
inline FieldValue value_of(const StatementRecord& record, StatementField field) {
  switch (field) {
    case StatementField::account_number: return FieldValue::of(record.account_number);
    case StatementField::statement_date: return FieldValue::of(record.statement_date);
    case StatementField::opening_balance: return FieldValue::of(record.opening_balance);
    case StatementField::closing_balance: return FieldValue::of(record.closing_balance);
    case StatementField::currency: return FieldValue::of(record.currency);
    case StatementField::entries: break;
  }
  return {};
}

inline FieldValue value_of(const TransactionRecord& record, TransactionField field) {
  switch (field) {
    case TransactionField::operation_date: return FieldValue::of(record.operation_date);
    case TransactionField::operation_side: return FieldValue::of(record.operation_side);
    case TransactionField::amount: return FieldValue::of(record.amount);
    case TransactionField::counterparty_name: return FieldValue::of(record.counterparty_name);
    case TransactionField::title: return FieldValue::of(record.title);
    case TransactionField::counterparty_account: return FieldValue::of(record.counterparty_account);
    case TransactionField::bank_operation_code: return FieldValue::of(record.bank_operation_code);
    case TransactionField::operation_id: return FieldValue::of(record.operation_id);
    case TransactionField::bank_reference: return FieldValue::of(record.bank_reference);
    default: return {};  // the fields that nothing fills
  }
}

}  // namespace reader
