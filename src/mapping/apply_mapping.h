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
//
// The table is read when the program is built: each field is written by
// code of its own, and fields that nothing fills cost nothing.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>

#include "mapping/config_mapping.h"
#include "mapping/document_writer.h"
#include "mapping/field_values.h"
#include "reader/records.h"
#include "reader/statement_list.h"
#include "reader/statement_stream.h"
#include "reader/transaction_fields.h"
#include "reader/transaction_fields_ahead.h"

namespace mapping {

namespace detail {

// The document's keys are numbered in table order: the header's first.
constexpr DocumentKey header_key(std::size_t place) {
  return {CONFIG_MAPPING.header[place].key, static_cast<unsigned>(place)};
}
constexpr DocumentKey transaction_key(std::size_t place) {
  return {CONFIG_MAPPING.transaction[place].key, static_cast<unsigned>(CONFIG_MAPPING.header.size() + place)};
}
constexpr DocumentKey entries_key() {
  for (std::size_t place = 0; place < CONFIG_MAPPING.header.size(); ++place) {
    if (CONFIG_MAPPING.header[place].field == reader::StatementField::entries) return header_key(place);
  }
  throw std::logic_error("the header names no key for entries");  // stops the build
}
static_assert(CONFIG_MAPPING.header.size() + CONFIG_MAPPING.transaction.size() <= kMaxDocumentKeys);

// Inlined at each field, where the kind of the value is mostly known.
template <DocumentWriter Writer>
[[gnu::always_inline]] inline void write_value(const FieldValue& value, Writer& writer) {
  switch (value.kind()) {
    case FieldValue::Kind::number: writer.number(value.number()); break;
    case FieldValue::Kind::plain_text: writer.plain_text(value.plain_text()); break;
    default: writer.text(value.text()); break;
  }
}

// A statement field, written with its value as it is, when the record holds it.
template <std::size_t Place, DocumentWriter Writer>
void write_header_field(const reader::StatementRecord& record, FieldValues& fields, Writer& writer) {
  constexpr reader::StatementField field = CONFIG_MAPPING.header[Place].field;
  if constexpr (field != reader::StatementField::entries) {
    const FieldValue value = fields.of<field>(record);
    if (value.kind() == FieldValue::Kind::none) return;
    writer.key(header_key(Place));
    write_value(value, writer);
  }
}

// A transaction field, written when it carries a value other than the
// empty text; the name and the title always get one.
template <std::size_t Place, DocumentWriter Writer>
void write_transaction_field(const reader::TransactionFields& transaction, FieldValues& fields, Writer& writer) {
  using reader::TransactionField;
  constexpr TransactionField field = CONFIG_MAPPING.transaction[Place].field;
  FieldValue value = fields.of<field>(transaction);
  if (value.kind() == FieldValue::Kind::none || (value.kind() != FieldValue::Kind::number && value.text().empty())) {
    if constexpr (field == TransactionField::counterparty_name) {
      value = FieldValue::of_plain(common::PlainText::literal(COUNTERPARTY_NAME_DEFAULT));
    } else if constexpr (field == TransactionField::title) {
      value = FieldValue::of_plain(common::PlainText::literal(TITLE_DEFAULT));
    } else {
      return;
    }
  }
  writer.key(transaction_key(Place));
  write_value(value, writer);
}

}  // namespace detail

// The mapping of one list of records, made before its document is written:
// it takes all the memory that writing needs beyond the writer's (the
// batches of the transactions' fields read ahead, or room for the longest
// :86: text, normalised) at construction, so that write() takes none. An
// output file can then be opened between the two.
class DocumentMapping {
 public:
  // Writing walks `data` (reader/statement_stream.h): the statements that
  // the list does not keep are read again in its storage, which the walk
  // leaves as it found it.
  explicit DocumentMapping(reader::StatementList& data) : data_(data), transactions_(data) {
    reader::prepare_walks(data);
  }

  template <DocumentWriter Writer>
  void write(Writer& writer);

 private:
  template <DocumentWriter Writer>
  void write_statement(const reader::StatementRecord& record, Writer& writer);

  reader::StatementList& data_;
  FieldValues fields_;
  reader::TransactionFieldsAhead transactions_;
};

template <DocumentWriter Writer>
void DocumentMapping::write(Writer& writer) {
  transactions_.begin_pass();
  writer.begin_list();
  reader::for_each_statement(data_, [&](const reader::StatementRecord& record) { write_statement(record, writer); });
  writer.end_list();
}

template <DocumentWriter Writer>
void DocumentMapping::write_statement(const reader::StatementRecord& record, Writer& writer) {
  writer.begin_map();
  [&]<std::size_t... Place>(std::index_sequence<Place...>) {
    (detail::write_header_field<Place>(record, fields_, writer), ...);
  }
  (std::make_index_sequence<CONFIG_MAPPING.header.size()>());
  writer.key(detail::entries_key());
  writer.begin_list();
  reader::for_each_transaction(data_, record, [&](const reader::TransactionRecord& entry) {
    const reader::TransactionFields transaction = transactions_.read_next(entry);
    writer.begin_map();
    [&]<std::size_t... Place>(std::index_sequence<Place...>) {
      (detail::write_transaction_field<Place>(transaction, fields_, writer), ...);
    }
    (std::make_index_sequence<CONFIG_MAPPING.transaction.size()>());
    writer.end_map();
  });
  writer.end_list();
  writer.end_map();
}

template <DocumentWriter Writer>
void apply_mapping(reader::StatementList& data, Writer& writer) {
  DocumentMapping(data).write(writer);
}

}  // namespace mapping
