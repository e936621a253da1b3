// Statement lists made by hand, for tests of the stages after the reader:
// texts stored in the list's TextStore, transactions in its pool.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "reader/records.h"
#include "reader/statement_list.h"

namespace testing_support {

class ListBuilder {
 public:
  // A text of the list.
  reader::TextRef text(std::string_view value) { return list_.texts.ref(list_.texts.store(value)); }

  // Transactions of the list, for a statement's `entries`.
  std::span<const reader::TransactionRecord> entries(std::initializer_list<reader::TransactionRecord> records) {
    list_.transactions.open_array();
    for (const reader::TransactionRecord& record : records) list_.transactions.append() = record;
    return list_.transactions.close_array();
  }

  ListBuilder& add(const reader::StatementRecord& record) {
    list_.records.push_back(record);
    return *this;
  }
  // Drops the statements; the texts and transactions made so far stay.
  ListBuilder& clear() {
    list_.records.clear();
    return *this;
  }

  const reader::StatementList& list() const { return list_; }

 private:
  reader::StatementList list_;
};

}  // namespace testing_support
