// The reader's records: one StatementRecord for each statement of the file,
// holding its transactions as TransactionRecords. They are all that passes
// from the reader to the mapping, under the reader's internal field names
// (StatementField, TransactionField).
//
// The records refer to the text they were read from instead of holding
// copies: a statement's account number is a view into it, a transaction's
// texts are TextRefs into it (statement_list.h turns them into views). A
// date is held as the six characters YYMMDD of the file; a detail text that
// ran over several lines, or held a run of white space, as the stretch of
// the :86: value it stands in, marked as spaced: the words of the stretch
// joined by single spaces are the text. A statement field without a value
// is missing, a transaction field without a value absent; the empty text is
// a value.
#pragma once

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
  bool counterparty_name_spaced = false;
  bool title_spaced = false;
  // The import format also names virtual_account, counterparty_address,
  // xl_counterparty_acronym, xl_operation_code and xl_gidtype: nothing in a
  // statement file fills them, so they are absent in every record and have
  // no storage.
};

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
