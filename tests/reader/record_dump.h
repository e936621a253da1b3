// Compact one-line views of the reader's records, so that a statement-level
// case fits in one line of a table:
//   stmt{acct='/PL1' open=1234.56 date='2024-01-31' cur='PLN' close=1500 txn{...} txn{...}}
//   txn{date='2024-01-31' side='C' amt=100 code='NTRF' id='NONREF' bref='X1'}
// Fields appear only when they hold a value (amount always), with the value
// that the mapping reads (mapping/field_values.h: dates as date text, detail
// texts with their white space made single spaces). Line feeds in texts
// show as \n.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "common/text/plain_text.h"
#include "mapping/field_values.h"
#include "reader/records.h"
#include "reader/statement_list.h"
#include "reader/statement_stream.h"
#include "reader/transaction_fields.h"

namespace reader::testing {

inline std::string dump_number(double number) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, number);
  return std::string(text, result.ptr);
}

// The text of a plain text that may be absent.
inline std::optional<std::string_view> view_of(const std::optional<common::PlainText>& text) {
  return text ? std::optional<std::string_view>(text->view()) : std::nullopt;
}

inline std::string dump_text(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + "'";
}

inline std::string dump_value(const mapping::FieldValue& value) {
  return value.kind() == mapping::FieldValue::Kind::number ? dump_number(value.number()) : dump_text(value.text());
}

// Appends "name=value" for each field that holds a value, separated by spaces.
class FieldList {
 public:
  explicit FieldList(std::string& out) : out_(out) {}
  void add(std::string_view name, const mapping::FieldValue& value) {
    if (value.kind() == mapping::FieldValue::Kind::none) return;
    add_shown(name, dump_value(value));
  }
  void add_shown(std::string_view name, const std::string& shown) {
    separate();
    out_.append(name).append("=").append(shown);
  }
  void separate() {
    if (!first_) out_ += ' ';
    first_ = false;
  }

 private:
  std::string& out_;
  bool first_ = true;
};

inline std::string dump(const TransactionFields& record, mapping::FieldValues& values) {
  using F = TransactionField;
  std::string out = "txn{";
  FieldList fields(out);
  fields.add("date", values.of<F::operation_date>(record));
  fields.add("side", values.of<F::operation_side>(record));
  fields.add("amt", values.of<F::amount>(record));
  fields.add("name", values.of<F::counterparty_name>(record));
  fields.add("title", values.of<F::title>(record));
  fields.add("acct", values.of<F::counterparty_account>(record));
  fields.add("code", values.of<F::bank_operation_code>(record));
  fields.add("id", values.of<F::operation_id>(record));
  fields.add("bref", values.of<F::bank_reference>(record));
  return out + "}";
}

// A statement of a walk of `list` (all its transactions, the ones read
// again included), or, without a list, with the transactions it holds.
inline std::string dump(const StatementRecord& record, mapping::FieldValues& values,
                        TransactionFieldReader& transactions, StatementList* list = nullptr) {
  using F = StatementField;
  std::string out = "stmt{";
  FieldList fields(out);
  fields.add("acct", values.of<F::account_number>(record));
  fields.add("open", values.of<F::opening_balance>(record));
  fields.add("date", values.of<F::statement_date>(record));
  fields.add("cur", values.of<F::currency>(record));
  fields.add("close", values.of<F::closing_balance>(record));
  const auto add = [&](const TransactionRecord& entry) {
    fields.separate();
    out += dump(transactions.read(entry), values);
  };
  if (list != nullptr) {
    for_each_transaction(*list, record, add);
  } else {
    for (const auto& entry : record.entries) add(entry);
  }
  return out + "}";
}

// The statements of a list, kept or read again, separated by single spaces.
inline std::string dump(StatementList& list) {
  mapping::FieldValues values;
  TransactionFieldReader transactions(list);
  std::string out;
  for_each_statement(list, [&](const StatementRecord& record) {
    if (!out.empty()) out += ' ';
    out += dump(record, values, transactions, &list);
  });
  return out;
}
inline std::string dump(StatementList&& list) { return dump(list); }

}  // namespace reader::testing
