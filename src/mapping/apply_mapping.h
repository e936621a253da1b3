// apply_mapping: the statement records written as the document of the
// import, every field under its import-format name (config_mapping.h).
//
// The document is a list with one map per statement: the keys of the
// statement fields that the record holds, in table order and with their
// values as they are (the empty text included), then always last the
// entries key with the list of its transactions. A transaction's map holds,
// in table order, the fields that carry a value other than the empty text;
// the counterparty name and the title always stand at their places, with
// COUNTERPARTY_NAME_DEFAULT and TITLE_DEFAULT when the statement file gives
// none.
#pragma once

#include "common/document_writer.h"
#include "common/settings.h"
#include "mapping/config_mapping.h"
#include "mapping/field_values.h"
#include "reader/records.h"
#include "reader/statement_list.h"

namespace mapping {

namespace detail {

template <common::DocumentWriter Writer>
void write_value(const FieldValue& value, Writer& writer) {
  if (value.kind == FieldValue::Kind::number) {
    writer.number(value.number);
  } else {
    writer.text(value.text);
  }
}

template <common::DocumentWriter Writer>
void write_transaction(const reader::TransactionRecord& record, FieldValues& fields, Writer& writer) {
  using reader::TransactionField;
  writer.begin_map();
  for (const auto& [field, key] : CONFIG_MAPPING.transaction) {
    FieldValue value = fields.of(record, field);
    const bool no_value =
        value.kind == FieldValue::Kind::none || (value.kind == FieldValue::Kind::text && value.text.empty());
    if (no_value) {
      // The name and the title always get a text; every other field without
      // a value stays out of the import file.
      if (field == TransactionField::counterparty_name) {
        value = {FieldValue::Kind::text, common::COUNTERPARTY_NAME_DEFAULT, 0.0};
      } else if (field == TransactionField::title) {
        value = {FieldValue::Kind::text, common::TITLE_DEFAULT, 0.0};
      } else {
        continue;
      }
    }
    writer.key(key);
    write_value(value, writer);
  }
  writer.end_map();
}

}  // namespace detail

template <common::DocumentWriter Writer>
void apply_mapping(const reader::StatementList& data, Writer& writer) {
  FieldValues fields(data);
  writer.begin_list();
  for (const reader::StatementRecord& record : data.records) {
    writer.begin_map();
    for (const auto& [field, key] : CONFIG_MAPPING.header) {
      const FieldValue value = fields.of(record, field);
      if (value.kind == FieldValue::Kind::none) continue;  // missing, or the entries
      writer.key(key);
      detail::write_value(value, writer);
    }
    writer.key(kEntriesKey);
    writer.begin_list();
    for (const reader::TransactionRecord& transaction : record.entries) {
      detail::write_transaction(transaction, fields, writer);
    }
    writer.end_list();
    writer.end_map();
  }
  writer.end_list();
}

}  // namespace mapping
