// StatementList: the reader's result, the statement records in file order
// together with the storage that their texts point into.
#pragma once

#include <vector>

#include "common/large_memory.h"
#include "common/text_store.h"
#include "reader/records.h"

namespace reader {

struct StatementList {
  std::vector<StatementRecord, common::LargeAllocator<StatementRecord>> records;

  // The records' texts: the decoded input text, and the few texts made while
  // reading; and the lists of their transactions.
  common::TextStore texts;
  common::ArrayPool<TransactionRecord> transactions;
};

}  // namespace reader
