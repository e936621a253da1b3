#include "reader/transaction_fields.h"

#include "common/text/char_class.h"
#include "reader/detail_keywords.h"
#include "reader/tag61.h"

namespace reader {

TransactionFields read_transaction_fields(const StatementList& list, const TransactionRecord& record,
                                          char* details_room) {
  TransactionFields fields;
  fields.amount = record.amount;
  if (record.line.has_value()) {
    // The line fitted the layout when it was read: the record knows where
    // its groups stand, unless the line is too long for that.
    const TransactionLine line = StatementLine::kept(list.text(record.line), record.places).fields();
    fields.operation_date = line.value_date;
    fields.operation_side = line.side;
    fields.bank_operation_code = line.type_code;
    fields.operation_id = line.reference;
    fields.bank_reference = line.bank_reference;
  }
  if (record.details.has_value()) {
    // The text gave details when it was read (whatever the reader's
    // subfield separator), and gives them again.
    const std::string_view value = list.text(record.details);
    const TransactionDetails details = _parse_86({details_room, common::collapse_white_space(value, details_room)});
    fields.title = details.title;
    fields.counterparty_name = details.counterparty_name;
    fields.counterparty_account = details.counterparty_account;
    fields.bank_operation_code = details.bank_operation_code;
  }
  return fields;
}

void TransactionFieldReader::grow(const TransactionRecord& record) {
  room_ = list_.text(record.details).size();
  details_ = std::make_unique_for_overwrite<char[]>(room_);
}

}  // namespace reader
