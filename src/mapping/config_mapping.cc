/*
 * Holds the table of output keys and builds the whole document in memory, as one map per statement
 * with the list of its transactions inside. One StatementMapper, made per call, fills each map
 * with texts that still refer to the record. Each map then passes through owned() before it is
 * moved into the tree, so nothing in the result depends on the records.
 */
#include "mapping/config_mapping.h"

#include "mapping/statement_mapper.h"

namespace mapping {

// Order matters here except for the entries pair: the mapper only takes its key, and apply_mapping
// appends the list after the other members.
const MappingTable CONFIG_MAPPING{
    MappingSection{
        {"account_number", "acctId"},
        {"entries", "ntry"},
        {"statement_date", "date"},
        {"opening_balance", "openBal"},
        {"closing_balance", "closeBal"},
        {"currency", "currency"},
    },
    MappingSection{
        {"operation_date", "date"},
        {"operation_side", "sd"},
        {"amount", "amt"},
        {"counterparty_name", "name"},
        {"title", "ustrd"},
        {"counterparty_account", "acct"},
        {"virtual_account", "virtAcct"},
        {"counterparty_address", "addr"},
        {"bank_operation_code", "bnkCode"},
        {"operation_id", "endToEndId"},
        {"bank_reference", "instrId"},
        {"xl_counterparty_acronym", "xlAkronim"},
        {"xl_operation_code", "xlKodOperacji"},
        {"xl_gidtype", "xlGIDTyp"},
    },
};

namespace {

// The mapper's maps refer to the records' texts; the tree that
// apply_mapping returns owns copies, so it outlives the records.
common::OutputValue::Map owned(common::OutputValue::Map map) {
  // Only text values refer to outside bytes. The string is complete before the assignment replaces
  // the view it was copied from.
  for (auto& member : map) {
    if (member.second.is_text()) member.second = common::OutputValue(std::string(member.second.text()));
  }
  return map;
}

}  // namespace

std::vector<common::OutputValue> apply_mapping(const std::vector<reader::StatementRecord>& data,
                                               const MappingTable& mapping) {
  using common::OutputValue;
  const StatementMapper mapper(mapping);
  std::vector<OutputValue> result;
  result.reserve(data.size());
  for (const auto& record : data) {
    OutputValue::Map statement;
    mapper.map_fields(record, statement);
    statement = owned(std::move(statement));
    OutputValue::List entries;
    if (const auto* transactions = record.entries()) {
      entries.reserve(transactions->size());
      for (const auto& transaction : *transactions) {
        // A new map for each transaction, since the last one was moved away. One with amount 12.5
        // and an empty title gives "amt" 12.5 and the default text under "ustrd".
        OutputValue::Map mapped;
        mapper.map_transaction(transaction, mapped);
        entries.emplace_back(owned(std::move(mapped)));
      }
    }
    // The list is always written, also when empty, and always last.
    statement.emplace_back(mapper.entries_key(), OutputValue(std::move(entries)));
    result.emplace_back(std::move(statement));
  }
  return result;
}

}  // namespace mapping
