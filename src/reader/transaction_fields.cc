#include "reader/transaction_fields.h"

#include "reader/tag61.h"
#include "reader/tag86.h"

namespace reader {

TransactionFields TransactionFieldReader::read(const TransactionRecord& record) {
  TransactionFields fields;
  fields.amount = record.amount;
  if (record.line.has_value()) {
    // The line fitted the layout when it was read: the record knows where
    // its groups stand, unless the line is too long for that.
    const TransactionLine line = StatementLine::kept(list_.text(record.line), record.places).fields();
    fields.operation_date = line.value_date;
    fields.operation_side = line.side;
    fields.bank_operation_code = line.type_code;
    fields.operation_id = line.reference;
    fields.bank_reference = line.bank_reference;
  }
  if (record.details.has_value()) {
    // The text gave details when it was read (whatever the reader's
    // subfield separator), and gives them again.
    const TransactionDetails details = read_free_text_details(list_.text(record.details), details_);
    fields.title = details.title;
    fields.counterparty_name = details.counterparty_name;
    fields.counterparty_account = details.counterparty_account;
    fields.bank_operation_code = details.bank_operation_code;
  }
  return fields;
}

}  // namespace reader
