// The reader's records: StatementRecord and TransactionRecord.
//
// Fields are read by internal field name or, on the hot paths, by their
// index. Statement fields are missing until a tag sets them; transaction
// fields are all held from creation (amount 0.0, the rest absent). Texts are
// views into the StatementList that owns the records (statement_list.h).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "reader/field.h"

namespace reader {

// Transaction fields, in the order of the mapping table's TRANSACTION section.
enum class TxField : std::size_t {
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
inline constexpr std::size_t kTxFieldCount = 14;
inline constexpr std::array<std::string_view, kTxFieldCount> TX_FIELD_NAMES = {
    "operation_date",  "operation_side",          "amount",            "counterparty_name",
    "title",           "counterparty_account",    "virtual_account",   "counterparty_address",
    "bank_operation_code", "operation_id",        "bank_reference",    "xl_counterparty_acronym",
    "xl_operation_code", "xl_gidtype",
};

class TransactionRecord {
 public:
  // A new transaction: amount 0.0, every other field absent.
  TransactionRecord();

  Field& operator[](TxField f) { return fields_[static_cast<std::size_t>(f)]; }
  const Field& operator[](TxField f) const { return fields_[static_cast<std::size_t>(f)]; }
  Field& at(std::size_t index) { return fields_[index]; }
  const Field& at(std::size_t index) const { return fields_[index]; }

  // The field of that internal name; a name no transaction has is missing.
  Field field(std::string_view name) const;

 private:
  std::array<Field, kTxFieldCount> fields_;
};

// Statement fields besides `entries`.
enum class StField : std::size_t {
  account_number,
  opening_balance,
  statement_date,
  currency,
  closing_balance,
};
inline constexpr std::size_t kStFieldCount = 5;
inline constexpr std::array<std::string_view, kStFieldCount> ST_FIELD_NAMES = {
    "account_number", "opening_balance", "statement_date", "currency", "closing_balance",
};
inline constexpr std::string_view ENTRIES_FIELD_NAME = "entries";

class StatementRecord {
 public:
  // A new statement: every field missing, `entries` included.
  StatementRecord();

  Field& operator[](StField f) { return fields_[static_cast<std::size_t>(f)]; }
  const Field& operator[](StField f) const { return fields_[static_cast<std::size_t>(f)]; }
  Field& at(std::size_t index) { return fields_[index]; }
  const Field& at(std::size_t index) const { return fields_[index]; }

  // The transactions; nullptr while `entries` is missing.
  const std::vector<TransactionRecord>* entries() const { return entries_ ? &*entries_ : nullptr; }
  void set_entries(std::vector<TransactionRecord> entries) { entries_ = std::move(entries); }

  // The field of that internal name other than `entries`; unknown names are missing.
  Field field(std::string_view name) const;

 private:
  std::array<Field, kStFieldCount> fields_;
  std::optional<std::vector<TransactionRecord>> entries_;
};

// Index of an internal field name in TX_FIELD_NAMES / ST_FIELD_NAMES.
std::optional<std::size_t> tx_field_index(std::string_view name);
std::optional<std::size_t> st_field_index(std::string_view name);

}  // namespace reader
