#include "reader/statement.h"

#include <stdexcept>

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

// The statement being read: its record and its transactions so far.
struct StatementReading {
  StatementRecord record;
  std::span<TransactionRecord> entries;  // room for every transaction of the block
  std::size_t count = 0;                 // transactions read; the last one is open
};

void read_tag(const Tag& tag, StatementReading& reading, ReadContext& context) {
  StatementRecord& record = reading.record;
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
    if (reading.count == reading.entries.size()) throw std::logic_error("more :61: tags than counted");
    reading.entries[reading.count++] = _parse_tag_61(tag.value, context.texts);
  } else if (name == "86") {
    if (reading.count == 0) return;  // details before the first transaction are lost
    if (const auto details = _parse_tag_86(tag.value, context)) {
      TransactionRecord& transaction = reading.entries[reading.count - 1];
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
  StatementReading reading;
  // Room for exactly the block's transactions, from the storage of all.
  reading.entries = context.transactions.allocate(count_transactions(content));
  TagReader tags = _extract_tags(content, context.texts);
  for (Tag tag; tags.next(tag);) {
    try {
      read_tag(tag, reading, context);
    } catch (AmountError& error) {
      // The failure tells where its tag begins: the colon before its name.
      error.set_tag_line(tag.name.data() - 1);
      throw;
    }
  }
  reading.record.entries = reading.entries.first(reading.count);
  return reading.record;
}

}  // namespace reader
