#include "mapping/statement_mapper.h"

#include "common/settings.h"

namespace mapping {
namespace {

constexpr std::string_view kEntriesKeyFallback = "Ntry";

using common::OutputValue;
using reader::Field;

// Writes `key` and `field`'s value into the next member of `out`, reusing the
// storage of a member that is already there. Texts refer to the record's
// bytes instead of being copied: the map lives only as long as the record.
void put(OutputValue::Map& out, std::size_t& used, const std::string& key, const Field& field) {
  if (used == out.size()) out.emplace_back();
  auto& [member_key, value] = out[used++];
  member_key.assign(key);
  if (field.is_number()) {
    value = OutputValue(field.number());
  } else if (field.is_text()) {
    value.assign_text_view(field.text());
  } else {
    value = OutputValue();
  }
}

void put_text(OutputValue::Map& out, std::size_t& used, const std::string& key, std::string_view text) {
  if (used == out.size()) out.emplace_back();
  auto& [member_key, value] = out[used++];
  member_key.assign(key);
  value.assign_text_view(text);
}

}  // namespace

StatementMapper::StatementMapper(const MappingTable& mapping) {
  bool entries_named = false;
  if (mapping.header) {
    for (const auto& [internal, key] : *mapping.header) {
      if (internal == reader::ENTRIES_FIELD_NAME) {
        if (!entries_named) entries_key_ = key;
        entries_named = true;
      } else if (const auto index = reader::st_field_index(internal)) {
        header_.push_back({*index, &key});
      }
      // A name that no statement holds is missing from every record: skipped.
    }
  }
  if (!entries_named) entries_key_ = kEntriesKeyFallback;

  name_default_.text = common::COUNTERPARTY_NAME_DEFAULT;
  title_default_.text = common::TITLE_DEFAULT;
  if (mapping.transaction) {
    const auto name_index = static_cast<std::size_t>(reader::TxField::counterparty_name);
    const auto title_index = static_cast<std::size_t>(reader::TxField::title);
    for (const auto& [internal, key] : *mapping.transaction) {
      const auto index = reader::tx_field_index(internal);
      if (!index) continue;
      transaction_.push_back({*index, &key});
      if (*index == name_index && !name_default_.key) name_default_ = {*index, &key, name_default_.text};
      if (*index == title_index && !title_default_.key) title_default_ = {*index, &key, title_default_.text};
    }
  }
}

const StatementMapper::DefaultSlot* StatementMapper::default_for(std::size_t index) const {
  if (name_default_.key && index == name_default_.index) return &name_default_;
  if (title_default_.key && index == title_default_.index) return &title_default_;
  return nullptr;
}

void StatementMapper::map_fields(const reader::StatementRecord& record, OutputValue::Map& out) const {
  std::size_t used = 0;
  for (const auto& pair : header_) {
    const Field& field = record.at(pair.index);
    // Statement values go out as they are, absent and empty ones included.
    if (!field.is_missing()) put(out, used, *pair.key, field);
  }
  out.resize(used);
}

void StatementMapper::map_transaction(const reader::TransactionRecord& record, OutputValue::Map& out) const {
  std::size_t used = 0;
  for (const auto& pair : transaction_) {
    const Field& field = record.at(pair.index);
    if (field.is_missing()) continue;
    const bool no_value = field.is_absent() || (field.is_text() && field.text().empty());
    if (no_value) {
      // The name and the title always get a text; every other field without
      // a value stays out of the import file.
      if (const DefaultSlot* slot = default_for(pair.index)) put_text(out, used, *pair.key, slot->text);
      continue;
    }
    put(out, used, *pair.key, field);
  }
  // A record that lacks the field altogether still gets the default, after
  // everything else; a hand-made record is the only way to get there.
  for (const DefaultSlot* slot : {&name_default_, &title_default_}) {
    if (slot->key && record.at(slot->index).is_missing()) put_text(out, used, *slot->key, slot->text);
  }
  out.resize(used);
}

void map_statements(const std::vector<reader::StatementRecord>& data, const StatementMapper& mapper,
                    common::StatementSink& sink) {
  OutputValue::Map fields;
  OutputValue::Map transaction;
  for (const auto& record : data) {
    mapper.map_fields(record, fields);
    sink.begin_statement(fields, mapper.entries_key());
    if (const auto* entries = record.entries()) {
      for (const auto& entry : *entries) {
        mapper.map_transaction(entry, transaction);
        sink.entry(transaction);
      }
    }
    sink.end_statement();
  }
}

}  // namespace mapping
