// Compact one-line views of the reader's records, so that a statement-level
// case fits in one line of a table:
//   stmt{acct='/PL1' open=1234.56 date='2024-01-31' cur='PLN' close=1500 txn{...} txn{...}}
//   txn{date='2024-01-31' side='C' amt=100 code='NTRF' id='NONREF' bref='X1'}
// Statement fields appear only when held; transaction fields only when they
// hold a value (amount always). A field in a state the records never give
// (an absent statement field, a missing transaction field) shows as
// name=!absent or name=!missing. Line feeds in texts show as \n.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

#include "reader/records.h"
#include "reader/statement_list.h"

namespace reader::testing {

inline constexpr std::string_view kTxShortNames[kTxFieldCount] = {
    "date", "side", "amt", "name", "title", "acct", "virt", "addr", "code", "id", "bref", "xlakr", "xlop", "xlgid",
};
inline constexpr std::string_view kStShortNames[kStFieldCount] = {"acct", "open", "date", "cur", "close"};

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

inline std::string dump_value(const Field& field) {
  if (field.is_number()) return dump_number(field.number());
  return dump_text(field.text());
}

inline std::string dump(const TransactionRecord& record) {
  std::string out = "txn{";
  bool first = true;
  for (std::size_t i = 0; i < kTxFieldCount; ++i) {
    const Field& field = record.at(i);
    if (field.is_absent()) continue;
    if (!first) out += ' ';
    first = false;
    out += kTxShortNames[i];
    out += '=';
    out += field.is_missing() ? std::string("!missing") : dump_value(field);
  }
  return out + "}";
}

inline std::string dump(const StatementRecord& record) {
  std::string out = "stmt{";
  bool first = true;
  auto separate = [&] {
    if (!first) out += ' ';
    first = false;
  };
  for (std::size_t i = 0; i < kStFieldCount; ++i) {
    const Field& field = record.at(i);
    if (field.is_missing()) continue;
    separate();
    out += kStShortNames[i];
    out += '=';
    out += field.is_absent() ? std::string("!absent") : dump_value(field);
  }
  if (const auto* entries = record.entries()) {
    for (const auto& entry : *entries) {
      separate();
      out += dump(entry);
    }
  } else {
    separate();
    out += "!no-entries";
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
