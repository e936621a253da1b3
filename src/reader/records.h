// The reader's records: one StatementRecord for each statement of the file,
// holding its transactions as TransactionRecords. They are all that passes
// from the reader to the mapping, under the reader's internal field names.
//
// The records refer to the text they were read from instead of holding
// copies: a text field is a TextRef into the TextStore of the StatementList
// that holds the records (statement_list.h), or none. Where the value of a
// field is not a stretch of the text as it stands (a date, a detail text
// that ran over several lines), the record refers to the stretch it is made
// from, and FieldReader makes the value when it is read. A statement field
// without a value is missing, a transaction field without a value absent;
// the empty text is a value.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/text_store.h"

namespace reader {

using common::TextRef;

// One booking: a :61: line and the details of the :86: texts after it.
struct TransactionRecord {
  double amount = 0.0;                // never negative; 0.0 for a line that fits no layout
  TextRef operation_date;             // the six digits YYMMDD of the value date
  TextRef counterparty_name;          // from :86:
  TextRef title;                      // from :86:
  TextRef counterparty_account;       // from :86:, decimal digits
  TextRef bank_operation_code;        // the type code of :61:, replaced by each :86:
  TextRef operation_id;               // the reference of :61:
  TextRef bank_reference;             // the bank's reference of :61:
  char operation_side = 0;            // 'C' or 'D', 0 for none
  // Whether the stretch of the name and of the title holds white space to be
  // written as one space: the detail text ran over several lines, or held a
  // run of white space.
  bool counterparty_name_spaced = false;
  bool title_spaced = false;
  // The import format also names virtual_account, counterparty_address,
  // xl_counterparty_acronym, xl_operation_code and xl_gidtype: nothing in a
  // statement file fills them, so they are absent in every record and have
  // no storage.
};

// One statement: its header fields and its transactions in file order.
struct StatementRecord {
  TextRef account_number;                 // :25: as it stands
  TextRef statement_date;                 // the six digits YYMMDD of :60F:
  TextRef currency;                       // from :60F:
  std::optional<double> opening_balance;  // :60F:, negative for a debit balance
  std::optional<double> closing_balance;  // :62F:, negative for a debit balance
  std::span<const TransactionRecord> entries;  // held by the StatementList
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
};

// Reads the fields of the records held with `store`. A text made here (a
// date text, a detail text with its white space made single spaces) is
// valid until the next read.
class FieldReader {
 public:
  explicit FieldReader(const common::TextStore& store) : store_(store) {}

  // `entries` is no value of this kind.
  FieldValue value_of(const StatementRecord& record, StatementField field);
  FieldValue value_of(const TransactionRecord& record, TransactionField field);

 private:
  FieldValue text(TextRef ref);
  FieldValue date(TextRef ref);
  FieldValue spaced_text(TextRef ref, bool spaced);

  const common::TextStore& store_;
  std::string made_;
};

}  // namespace reader
