// MT940Parser::_parse_statement: one statement block into one record.
#include "reader/amount.h"
#include "reader/mt940_parser.h"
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

}  // namespace

StatementRecord MT940Parser::_parse_statement(std::string_view content, common::TextArena& arena) const {
  StatementRecord record;
  // The transactions are the bulk of the memory: reserve them exactly, since
  // doubling growth would hold up to three times their size at once.
  std::vector<TransactionRecord> entries;
  entries.reserve(count_transactions(content));

  // The tags are taken as they come rather than collected by _extract_tags
  // first (which gives the same tags): a block can hold millions of them.
  // The open transaction is always entries.back(): nothing but the "86"
  // tags after it changes it, so appending it early changes nothing.
  TagReader tags(content, arena);
  for (Tag tag; tags.next(tag);) {
    try {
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
    } catch (AmountError& error) {
      // The failure tells where its tag begins: the colon before its name.
      error.set_tag_line(tag.name.data() - 1);
      throw;
    }
  }
  record.set_entries(std::move(entries));
  return record;
}

}  // namespace reader
