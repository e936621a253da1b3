// The fields of a transaction, read from the :61: line and the :86: text
// that its record keeps (records.h): the statement line's value date, side,
// type code, reference and bank reference (tag61.h), and the details of the
// :86: text (tag86.h), whose code replaces the type code.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "common/text/plain_text.h"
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

// The fields of `record`, a transaction of `list`. Its :86: text is
// normalised into `details_room`, which has room for the record's details
// (at most list.longest_details() bytes) and which the texts of the result
// may view into.
TransactionFields read_transaction_fields(const StatementList& list, const TransactionRecord& record,
                                          char* details_room);

// Reads the transactions of one list, one at a time: the texts of a result
// are valid until the next read. Takes the room for the list's longest :86:
// text at construction, so that reading takes no memory; a list made by
// other means than the reader, which may not know its longest text, gets
// more room when a text needs it.
class TransactionFieldReader {
 public:
  explicit TransactionFieldReader(const StatementList& list)
      : list_(list), room_(list.longest_details()), details_(std::make_unique_for_overwrite<char[]>(room_)) {}

  TransactionFields read(const TransactionRecord& record) {
    if (record.details.has_value() && list_.text(record.details).size() > room_) grow(record);
    return read_transaction_fields(list_, record, details_.get());
  }

 private:
  void grow(const TransactionRecord& record);

  const StatementList& list_;
  std::size_t room_;
  std::unique_ptr<char[]> details_;
};

}  // namespace reader
