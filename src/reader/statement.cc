#include "reader/statement.h"

#include "reader/amount.h"
#include "reader/balance.h"
#include "reader/tag61.h"
#include "reader/tag86.h"
#include "reader/tag_reader.h"

namespace reader {
namespace {

// The transactions of the statement being read are the open array of the
// context's pool; the last of them is the open transaction.
void read_tag(const Tag& tag, StatementRecord& record, ReadContext& context) {
  const std::string_view name = tag.name;
  if (name == "25") {
    record.account_number = context.texts.ref(tag.value);
  } else if (name == "60F") {
    if (const auto balance = _parse_balance(tag.value, context.texts)) {
      record.opening_balance = balance->amount;
      record.statement_date = context.texts.ref(balance->date);
      record.currency = context.texts.ref(balance->currency);
    }
  } else if (name == "61") {
    // The open transaction is always the last one read: nothing but the "86"
    // tags after it changes it.
    const TransactionRecord transaction = _parse_tag_61(tag.value, context.texts);
    context.transactions.append() = transaction;
  } else if (name == "86") {
    const std::span<TransactionRecord> read = context.transactions.open_elements();
    if (read.empty()) return;  // details before the first transaction are lost
    if (const auto details = _parse_tag_86(tag.value, context)) {
      TransactionRecord& transaction = read.back();
      auto ref = [&](const std::optional<std::string_view>& text) {
        return text ? context.texts.ref(*text) : TextRef();
      };
      transaction.title = ref(details->title);
      transaction.title_spaced = details->title_spaced;
      transaction.counterparty_name = ref(details->counterparty_name);
      transaction.counterparty_name_spaced = details->counterparty_name_spaced;
      transaction.counterparty_account = ref(details->counterparty_account);
      transaction.bank_operation_code = ref(details->bank_operation_code);
    }
  } else if (name == "62F") {
    if (const auto balance = _parse_balance(tag.value, context.texts)) record.closing_balance = balance->amount;
  }
}

}  // namespace

StatementRecord _parse_statement(std::string_view content, ReadContext& context) {
  StatementRecord record;
  context.transactions.open_array();
  TagReader tags = _extract_tags(content, context.texts);
  for (Tag tag; tags.next(tag);) {
    try {
      read_tag(tag, record, context);
    } catch (AmountError& error) {
      // The failure tells where its tag begins: the colon before its name.
      error.set_tag_line(tag.name.data() - 1);
      throw;
    }
  }
  record.entries = context.transactions.close_array();
  return record;
}

}  // namespace reader
