// StatementList: the reader's result, the statement records in file order
// together with the storage that their texts point into.
#pragma once

#include <vector>

#include "common/large_memory.h"
#include "common/text_arena.h"
#include "reader/records.h"

namespace reader {

struct StatementList {
  std::vector<StatementRecord, common::LargeAllocator<StatementRecord>> records;

  // Storage of the records' texts: the decoded input text, and the texts
  // made while reading (dates, normalised details, lines without their CR).
  common::TextBuffer source;
  common::TextArena arena;
};

}  // namespace reader
