// The fields of a transaction, read from the :61: line and the :86: text
// that its record keeps (records.h): the statement line's value date, side,
// type code, reference and bank reference (tag61.h), and the details of the
// :86: text (tag86.h), whose code replaces the type code.
#pragma once

#include <optional>
#include <string_view>

#include "common/text/plain_text.h"
#include "reader/detail_text.h"
#include "reader/records.h"
#include "reader/statement_list.h"

namespace reader {

// The fields of one transaction; texts view into the list's input, or into
// the reader's storage of the normalised :86: text.
struct TransactionFields {
  double amount = 0.0;
  std::optional<std::string_view> operation_date;  // the six digits YYMMDD
  char operation_side = 0;                         // 'C' or 'D', 0 for none
  std::optional<std::string_view> counterparty_name;
  std::optional<std::string_view> title;
  std::optional<common::PlainText> counterparty_account;
  std::optional<common::PlainText> bank_operation_code;
  std::optional<std::string_view> operation_id;
  std::optional<std::string_view> bank_reference;
};

// Reads the transactions of one list, one at a time: the texts of a result
// are valid until the next read. Takes the room for the list's longest :86:
// text at construction; reading takes no memory.
class TransactionFieldReader {
 public:
  explicit TransactionFieldReader(const StatementList& list) : list_(list) { details_.reserve(list.longest_details()); }

  TransactionFields read(const TransactionRecord& record);

 private:
  const StatementList& list_;
  NormalisedDetailText details_;
};

}  // namespace reader
