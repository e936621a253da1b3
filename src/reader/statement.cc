#include "reader/statement.h"

#include "reader/amount.h"
#include "reader/balance.h"
#include "reader/tag61.h"
#include "reader/tag86.h"
#include "reader/tag_reader.h"

namespace reader {
namespace {

// Tag lines named "61": lines that begin with ":61:".
std::size_t count_transactions(std::string_view content) {
  constexpr std::string_view kTag = ":61:";
  std::size_t count = content.starts_with(kTag);
  for (std::size_t lf = content.find('\n'); lf != std::string_view::npos; lf = content.find('\n', lf + 1)) {
    count += content.substr(lf + 1).starts_with(kTag);
  }
  return count;
}

void read_tag(const Tag& tag, StatementRecord& record, ReadContext& context) {
  auto& entries = record.entries;
  const std::string_view name = tag.name;
  if (name == "25") {
    record.account_number = OptionalText::of(tag.value);
  } else if (name == "60F") {
    if (const auto balance = _parse_balance(tag.value, context.arena)) {
      record.opening_balance = balance->amount;
      record.statement_date = OptionalText::of(balance->date);
      record.currency = OptionalText::of(balance->currency);
    }
  } else if (name == "61") {
    // The open transaction is always entries.back(): nothing but the "86"
    // tags after it changes it, so appending it at once changes nothing.
    entries.push_back(_parse_tag_61(tag.value, context.arena));
  } else if (name == "86") {
    if (entries.empty()) return;  // details before the first transaction are lost
    if (const auto details = _parse_tag_86(tag.value, context)) {
      TransactionRecord& transaction = entries.back();
      transaction.title = details->title;
      transaction.counterparty_name = details->counterparty_name;
      transaction.counterparty_account = details->counterparty_account;
      transaction.bank_operation_code = details->bank_operation_code;
    }
  } else if (name == "62F") {
    if (const auto balance = _parse_balance(tag.value, context.arena)) record.closing_balance = balance->amount;
  }
}

}  // namespace

StatementRecord _parse_statement(std::string_view content, ReadContext& context) {
  StatementRecord record;
  // The transactions are the bulk of the memory: reserve them exactly, since
  // doubling growth would hold up to three times their size at once.
  record.entries.reserve(count_transactions(content));
  TagReader tags = _extract_tags(content, context.arena);
  for (Tag tag; tags.next(tag);) {
    try {
      read_tag(tag, record, context);
    } catch (AmountError& error) {
      // The failure tells where its tag begins: the colon before its name.
      error.set_tag_line(tag.name.data() - 1);
      throw;
    }
  }
  return record;
}

}  // namespace reader
