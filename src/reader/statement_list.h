// StatementList: the reader's result, the statement records in file order
// together with the text that their texts are stretches of and the storage
// of their transactions.
#pragma once

#include <string_view>
#include <vector>

#include "common/large_memory.h"
#include "common/text_store.h"
#include "reader/records.h"

namespace reader {

class StatementList {
 public:
  StatementList() = default;
  // A list of the statements of `text`, the decoded input, which it keeps.
  // Throws std::runtime_error when the text is larger than 4 GiB.
  explicit StatementList(common::TextBuffer text) : texts_(std::move(text)) {}

  std::vector<StatementRecord, common::LargeAllocator<StatementRecord>> records;

  // The text of a transaction's field that has a value.
  std::string_view text(TextRef ref) const { return texts_.view(ref); }

  // Whether a text of the records may hold a character for which `holds`,
  // a test for characters, answers true. Every text of the records is a
  // stretch of the input, or the words of one joined by single spaces, so
  // the input is tested once for all of them.
  template <class Test>
  bool texts_may_hold(Test holds) const {
    return holds(texts_.text());
  }

  // For the statement reader: the input text, the reference to a stretch
  // of it, and the storage of the transactions.
  std::string_view input() const { return texts_.text(); }
  TextRef ref(std::string_view stretch) const { return texts_.ref(stretch); }
  common::ArrayPool<TransactionRecord>& transactions() { return transactions_; }

 private:
  common::TextStore texts_;
  common::ArrayPool<TransactionRecord> transactions_;
};

}  // namespace reader
