// MT940Parser::_parse_statement: one statement block into one record.
#include "reader/mt940_parser.h"

namespace reader {

StatementRecord MT940Parser::_parse_statement(std::string_view content, common::TextArena& arena) const {
  const TagList tags = _extract_tags(content, arena);
  StatementRecord record;

  // Reserve the transactions exactly: they are the bulk of the memory, and
  // doubling growth would hold up to three times their size at once.
  std::size_t transaction_count = 0;
  for (const Tag& tag : tags) transaction_count += tag.name == "61";
  std::vector<TransactionRecord> entries;
  entries.reserve(transaction_count);

  // The open transaction is always entries.back(): nothing but the "86"
  // tags after it changes it, so appending it early changes nothing.
  for (const Tag& tag : tags) {
    const std::string_view name = tag.name;
    if (name == "25") {
      record[StField::account_number] = Field::of(tag.value);
    } else if (name == "60F") {
      if (const auto balance = _parse_balance(tag.value, arena)) {
        record[StField::opening_balance] = Field::of(balance->amount);
        record[StField::statement_date] = Field::of(balance->date);
        record[StField::currency] = Field::of(balance->currency);
      }
    } else if (name == "61") {
      entries.push_back(_parse_tag_61(tag.value, arena));
    } else if (name == "86") {
      if (entries.empty()) continue;  // details before the first transaction are lost
      const TransactionDetails details = _parse_tag_86(tag.value, arena);
      TransactionRecord& transaction = entries.back();
      for (std::size_t i = 0; i < kTxFieldCount; ++i) {
        // Every field the text gives replaces the old one, absent included.
        if (!details.fields[i].is_missing()) transaction.at(i) = details.fields[i];
      }
    } else if (name == "62F") {
      if (const auto balance = _parse_balance(tag.value, arena)) {
        record[StField::closing_balance] = Field::of(balance->amount);
      }
    }
  }
  record.set_entries(std::move(entries));
  return record;
}

}  // namespace reader
