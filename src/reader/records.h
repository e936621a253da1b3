// The reader's records: StatementRecord and TransactionRecord.
//
// Fields are read by index; tx_field_index and st_field_index turn an
// internal field name into that index, once per mapping. Statement fields are missing until a tag sets them; transaction
// fields are all held from creation (amount 0.0, the rest absent). Texts are
// views into the StatementList that owns the records (statement_list.h).
#pragma once

#include <array>
#include <cstddef>
#include <memory>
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
  TransactionRecord(const TransactionRecord& other);
  TransactionRecord& operator=(const TransactionRecord& other);
  TransactionRecord(TransactionRecord&&) noexcept = default;
  TransactionRecord& operator=(TransactionRecord&&) noexcept = default;

  Field& operator[](TxField f) { return at(static_cast<std::size_t>(f)); }
  const Field& operator[](TxField f) const { return at(static_cast<std::size_t>(f)); }
  Field& at(std::size_t index) {
    const std::size_t slot = kSlots.at(index);
    return (slot & kRare) ? rare(slot & ~kRare) : held_[slot];
  }
  const Field& at(std::size_t index) const {
    const std::size_t slot = kSlots.at(index);
    if (!(slot & kRare)) return held_[slot];
    return rare_ ? (*rare_)[slot & ~kRare] : kAbsent;
  }

 private:
  static constexpr std::size_t kRareCount = 5;
  using RareFields = std::array<Field, kRareCount>;

  // Where each field lives: its slot among the held fields, or among the
  // rare ones when kRare is set.
  static constexpr std::size_t kRare = 0x100;
  static constexpr std::array<std::size_t, kTxFieldCount> kSlots = {
      0, 1, 2, 3, 4, 5,  // operation_date .. counterparty_account
      kRare | 0,         // virtual_account
      kRare | 1,         // counterparty_address
      6, 7, 8,           // bank_operation_code, operation_id, bank_reference
      kRare | 2,         // xl_counterparty_acronym
      kRare | 3,         // xl_operation_code
      kRare | 4,         // xl_gidtype
  };
  static const Field kAbsent;

  // The rare field in `slot`, given storage on first use.
  Field& rare(std::size_t slot);

  // The nine fields that a statement file fills are held in the record. The
  // five that nothing in the reader fills (virtual_account,
  // counterparty_address and the three xl_ fields) get storage only once one
  // of them is written to, and are absent until then: a large file holds
  // hundreds of thousands of records, and this keeps each one 40% smaller.
  std::array<Field, kTxFieldCount - kRareCount> held_;
  std::unique_ptr<RareFields> rare_;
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

 private:
  std::array<Field, kStFieldCount> fields_;
  std::optional<std::vector<TransactionRecord>> entries_;
};

// Index of an internal field name in TX_FIELD_NAMES / ST_FIELD_NAMES.
std::optional<std::size_t> tx_field_index(std::string_view name);
std::optional<std::size_t> st_field_index(std::string_view name);

}  // namespace reader
