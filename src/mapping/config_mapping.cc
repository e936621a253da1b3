#include "mapping/config_mapping.h"

#include <cstddef>
#include <string_view>

#include "common/settings.h"

namespace mapping {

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

constexpr std::string_view kEntriesKeyFallback = "Ntry";

using common::OutputValue;
using reader::Field;

// A table pair whose internal name a record can hold, resolved to the
// field's index once per call instead of by name for every record.
struct ResolvedPair {
  std::size_t index;
  const std::string* key;
};

// Where the defaults go: the index and output key of the name and title
// pairs, when the TRANSACTION section has them.
struct DefaultSlot {
  std::size_t index = 0;
  const std::string* key = nullptr;
  std::string_view text;
};

struct ResolvedTable {
  std::vector<ResolvedPair> header;
  std::string entries_key;
  std::vector<ResolvedPair> transaction;
  DefaultSlot name_default;
  DefaultSlot title_default;
};

ResolvedTable resolve(const MappingTable& mapping) {
  ResolvedTable table;
  bool entries_named = false;
  if (mapping.header) {
    for (const auto& [internal, key] : *mapping.header) {
      if (internal == reader::ENTRIES_FIELD_NAME) {
        if (!entries_named) table.entries_key = key;
        entries_named = true;
      } else if (const auto index = reader::st_field_index(internal)) {
        table.header.push_back({*index, &key});
      }
      // A name that no statement holds is missing from every record: skipped.
    }
  }
  if (!entries_named) table.entries_key = kEntriesKeyFallback;

  table.name_default.text = common::COUNTERPARTY_NAME_DEFAULT;
  table.title_default.text = common::TITLE_DEFAULT;
  if (mapping.transaction) {
    const auto name_index = static_cast<std::size_t>(reader::TxField::counterparty_name);
    const auto title_index = static_cast<std::size_t>(reader::TxField::title);
    for (const auto& [internal, key] : *mapping.transaction) {
      const auto index = reader::tx_field_index(internal);
      if (!index) continue;
      table.transaction.push_back({*index, &key});
      if (*index == name_index && !table.name_default.key) table.name_default = {*index, &key, table.name_default.text};
      if (*index == title_index && !table.title_default.key) table.title_default = {*index, &key, table.title_default.text};
    }
  }
  return table;
}

OutputValue field_value(const Field& field) {
  if (field.is_number()) return OutputValue(field.number());
  if (field.is_text()) return OutputValue(std::string(field.text()));
  return OutputValue();
}

const DefaultSlot* default_for(const ResolvedTable& table, std::size_t index) {
  if (table.name_default.key && index == table.name_default.index) return &table.name_default;
  if (table.title_default.key && index == table.title_default.index) return &table.title_default;
  return nullptr;
}

OutputValue map_transaction(const reader::TransactionRecord& record, const ResolvedTable& table) {
  OutputValue::Map map;
  map.reserve(table.transaction.size());
  for (const auto& pair : table.transaction) {
    const Field& field = record.at(pair.index);
    if (field.is_missing()) continue;
    const bool no_value = field.is_absent() || (field.is_text() && field.text().empty());
    if (no_value) {
      // The name and the title always get a text; every other field without
      // a value stays out of the import file.
      if (const DefaultSlot* slot = default_for(table, pair.index)) {
        map.emplace_back(*pair.key, OutputValue(std::string(slot->text)));
      }
      continue;
    }
    map.emplace_back(*pair.key, field_value(field));
  }
  // A record that lacks the field altogether still gets the default, after
  // everything else; a hand-made record is the only way to get there.
  for (const DefaultSlot* slot : {&table.name_default, &table.title_default}) {
    if (slot->key && record.at(slot->index).is_missing()) {
      map.emplace_back(*slot->key, OutputValue(std::string(slot->text)));
    }
  }
  return OutputValue(std::move(map));
}

OutputValue map_statement(const reader::StatementRecord& record, const ResolvedTable& table) {
  OutputValue::Map map;
  map.reserve(table.header.size() + 1);
  for (const auto& pair : table.header) {
    const Field& field = record.at(pair.index);
    // Statement values go out as they are, absent and empty ones included.
    if (!field.is_missing()) map.emplace_back(*pair.key, field_value(field));
  }
  OutputValue::List entries;
  if (const auto* transactions = record.entries()) {
    entries.reserve(transactions->size());
    for (const auto& transaction : *transactions) entries.push_back(map_transaction(transaction, table));
  }
  map.emplace_back(table.entries_key, OutputValue(std::move(entries)));
  return OutputValue(std::move(map));
}

}  // namespace

std::vector<OutputValue> apply_mapping(const std::vector<reader::StatementRecord>& data, const MappingTable& mapping) {
  const ResolvedTable table = resolve(mapping);
  std::vector<OutputValue> result;
  result.reserve(data.size());
  for (const auto& record : data) result.push_back(map_statement(record, table));
  return result;
}

}  // namespace mapping
