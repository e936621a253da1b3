// The reader's records: one StatementRecord for each statement of the file,
// holding its transactions as TransactionRecords. They are all that passes
// from the reader to the mapping, under the reader's internal field names
// (StatementField, TransactionField).
//
// The records refer to the text they were read from instead of holding
// copies. A statement's account number is a view into it. A transaction
// keeps its amount, the :61: line that gave it and the :86: text that gave
// its details; transaction_fields.h reads its other fields from them when
// they are written, so that millions of transactions take 32 bytes each. A
// date is the six characters YYMMDD of the file. A statement field without
// a value is missing, a transaction field without a value absent; the empty
// text is a value.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/memory/text_store.h"
#include "reader/tag61.h"

namespace reader {

using common::TextRef;

// One booking: a :61: line and the details of the :86: texts after it.
struct TransactionRecord {
  double amount = 0.0;  // never negative; 0.0 for a line that fits no layout
  TextRef line;         // the :61: value's first line, trimmed, when it fits the layout
  TextRef details;      // its :86: texts joined with line feeds, if they gave details
  Tag61Places places;   // where the line's groups stand, so that it need not be matched again
};
static_assert(sizeof(TransactionRecord) == 32, "millions of transactions take 32 bytes each");

// One statement: its header fields and its transactions in file order.
struct StatementRecord {
  std::optional<std::string_view> account_number;  // :25: as it stands
  std::optional<std::string> statement_date;       // the six digits YYMMDD of :60F:
  std::optional<std::string> currency;             // from :60F:
  std::optional<double> opening_balance;           // :60F:, negative for a debit balance
  std::optional<double> closing_balance;           // :62F:, negative for a debit balance
  std::span<const TransactionRecord> entries;      // held by the StatementList
};

// The internal field names, by which the mapping table names the fields.
enum class StatementField { account_number, entries, statement_date, opening_balance, closing_balance, currency };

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

}  // namespace reader
