#include "reader/statement.h"

#include <optional>

#include "common/line_ends.h"
#include "reader/amount.h"
#include "reader/balance.h"
#include "reader/tag61.h"
#include "reader/tag86.h"
#include "reader/tag_reader.h"

namespace reader {
namespace {

TextRef ref_of(const StatementList& list, const std::optional<std::string_view>& text) {
  return text ? list.ref(*text) : TextRef();
}

void add_transaction(const TransactionLine& line, ReadContext& context) {
  TransactionRecord& transaction = context.list.transactions().append();
  transaction.amount = line.amount;
  transaction.operation_date = ref_of(context.list, line.value_date);
  transaction.operation_side = line.side;
  transaction.bank_operation_code = ref_of(context.list, line.type_code);
  transaction.operation_id = ref_of(context.list, line.reference);
  transaction.bank_reference = ref_of(context.list, line.bank_reference);
}

// The details replace the four detail fields. Each text is kept as the
// stretch of the :86: value that it stands in.
void add_details(const TransactionDetails& details, const NormalisedDetailText& text, const StatementList& list,
                 TransactionRecord& transaction) {
  auto stretch = [&](const std::optional<std::string_view>& part, bool* spaced) {
    if (!part) return TextRef();
    const NormalisedDetailText::Stretch in_value = text.in_value(*part);
    if (spaced != nullptr) *spaced = !in_value.exact;
    return list.ref(in_value.text);
  };
  transaction.title = stretch(details.title, &transaction.title_spaced);
  transaction.counterparty_name = stretch(details.counterparty_name, &transaction.counterparty_name_spaced);
  // Runs of digits: single words, which stand in the value unchanged.
  transaction.counterparty_account = stretch(details.counterparty_account, nullptr);
  transaction.bank_operation_code = stretch(details.bank_operation_code, nullptr);
}

// The transactions of the statement being read are the open array of the
// list's pool; the last of them is the open transaction.
void read_tag(const Tag& tag, StatementRecord& record, ReadContext& context) {
  const std::string_view name = tag.name;
  if (name == "25") {
    record.account_number = tag.value;
  } else if (name == "60F") {
    if (std::optional<BalanceInfo> balance = _parse_balance(tag.value)) {
      record.opening_balance = balance->amount;
      record.statement_date = std::move(balance->date);
      record.currency = std::move(balance->currency);
    }
  } else if (name == "61") {
    // The open transaction is always the last one read: nothing but the "86"
    // tags after it changes it.
    add_transaction(_parse_tag_61(tag.value), context);
  } else if (name == "86") {
    const std::span<TransactionRecord> read = context.list.transactions().open_elements();
    if (read.empty()) return;  // details before the first transaction are lost
    if (const auto details = _parse_tag_86(tag.value, context.subfield_separator, context.detail_text)) {
      add_details(*details, context.detail_text, context.list, read.back());
    }
  } else if (name == "62F") {
    if (const auto balance = _parse_balance(tag.value)) record.closing_balance = balance->amount;
  }
}

}  // namespace

StatementRecord _parse_statement(std::string_view content, ReadContext& context) {
  StatementRecord record;
  context.list.transactions().open_array();
  TagReader tags = _extract_tags(content);
  for (Tag tag; tags.next(tag);) {
    try {
      read_tag(tag, record, context);
    } catch (const AmountError& error) {
      // The failure tells the line where its tag begins: the colon before
      // its name.
      const std::string_view input = context.list.input();
      throw error.at_line(common::line_number(input, static_cast<std::size_t>(tag.name.data() - 1 - input.data())));
    }
  }
  record.entries = context.list.transactions().close_array();
  return record;
}

}  // namespace reader
