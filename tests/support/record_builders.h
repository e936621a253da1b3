// Statement lists made by hand, for tests of the stages after the reader:
// texts written one after the other into the list's text, transactions in
// its pool.
#pragma once

#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

#include "common/memory/large_memory.h"
#include "reader/records.h"
#include "reader/statement_list.h"

namespace testing_support {

class ListBuilder {
 public:
  ListBuilder() {
    common::TextBuffer text(kTextRoom);
    text_ = text.data();
    text.set_size(kTextRoom);  // the texts are written as they come
    list_ = reader::StatementList(std::move(text));
  }

  // A text of the list: a view for a statement's field, a reference for a
  // transaction's.
  std::string_view text(std::string_view value) {
    if (kTextRoom - used_ < value.size()) throw std::length_error("ListBuilder: texts too long");
    char* copy = text_ + used_;
    if (!value.empty()) std::memcpy(copy, value.data(), value.size());
    used_ += value.size();
    return {copy, value.size()};
  }
  reader::TextRef ref(std::string_view value) { return list_.ref(text(value)); }

  // Transactions of the list, for a statement's `entries`.
  std::span<const reader::TransactionRecord> entries(std::initializer_list<reader::TransactionRecord> records) {
    list_.transactions().open_array();
    for (const reader::TransactionRecord& record : records) list_.transactions().append() = record;
    return list_.transactions().close_array();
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

  reader::StatementList& list() { return list_; }

 private:
  static constexpr std::size_t kTextRoom = 1 << 16;

  reader::StatementList list_;
  char* text_ = nullptr;
  std::size_t used_ = 0;
};

}  // namespace testing_support
