// Compact one-line views of the reader's records, so that a statement-level
// case fits in one line of a table:
//   stmt{acct='/PL1' open=1234.56 date='2024-01-31' cur='PLN' close=1500 txn{...} txn{...}}
//   txn{date='2024-01-31' side='C' amt=100 code='NTRF' id='NONREF' bref='X1'}
// Statement fields appear only when held; transaction fields only when they
// hold a value (amount always). Line feeds in texts show as \n.
#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "reader/records.h"
#include "reader/statement_list.h"

namespace reader::testing {

inline std::string dump_number(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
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

// Appends " name=value" (without the space first) for a field that holds a value.
class FieldList {
 public:
  explicit FieldList(std::string& out) : out_(out) {}
  void add(std::string_view name, const OptionalText& field) {
    if (field.has_value()) add_value(name, dump_text(field.text()));
  }
  void add(std::string_view name, const std::optional<double>& field) {
    if (field) add_value(name, dump_number(*field));
  }
  void add(std::string_view name, double number) { add_value(name, dump_number(number)); }
  void add_value(std::string_view name, const std::string& value) {
    separate();
    out_.append(name).append("=").append(value);
  }
  void separate() {
    if (!first_) out_ += ' ';
    first_ = false;
  }

 private:
  std::string& out_;
  bool first_ = true;
};

inline std::string dump(const TransactionRecord& record) {
  std::string out = "txn{";
  FieldList fields(out);
  fields.add("date", record.operation_date);
  fields.add("side", record.operation_side);
  fields.add("amt", record.amount);
  fields.add("name", record.counterparty_name);
  fields.add("title", record.title);
  fields.add("acct", record.counterparty_account);
  fields.add("code", record.bank_operation_code);
  fields.add("id", record.operation_id);
  fields.add("bref", record.bank_reference);
  return out + "}";
}

inline std::string dump(const StatementRecord& record) {
  std::string out = "stmt{";
  FieldList fields(out);
  fields.add("acct", record.account_number);
  fields.add("open", record.opening_balance);
  fields.add("date", record.statement_date);
  fields.add("cur", record.currency);
  fields.add("close", record.closing_balance);
  for (const auto& entry : record.entries) {
    fields.separate();
    out += dump(entry);
  }
  return out + "}";
}

// The records of a list, separated by single spaces.
inline std::string dump(const StatementList& list) {
  std::string out;
  for (const auto& record : list.records) {
    if (!out.empty()) out += ' ';
    out += dump(record);
  }
  return out;
}

}  // namespace reader::testing
