// Statement and transaction records made by hand, for tests of the stages
// after the reader.
#pragma once

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "reader/records.h"

namespace testing_support {

// A transaction as the reader makes it (amount 0.0, the rest absent) with
// the given fields replaced; Field::missing() removes a field altogether.
inline reader::TransactionRecord tx(std::initializer_list<std::pair<reader::TxField, reader::Field>> fields = {}) {
  reader::TransactionRecord record;
  for (const auto& [name, field] : fields) record[name] = field;
  return record;
}

// A statement with the given header fields and, unless nullopt, `entries`.
inline reader::StatementRecord st(
    std::initializer_list<std::pair<reader::StField, reader::Field>> fields,
    std::optional<std::vector<reader::TransactionRecord>> entries = std::vector<reader::TransactionRecord>{}) {
  reader::StatementRecord record;
  for (const auto& [name, field] : fields) record[name] = field;
  if (entries) record.set_entries(std::move(*entries));
  return record;
}

}  // namespace testing_support
