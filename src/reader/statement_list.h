// StatementList: the reader's result, the statement records in file order
// together with the storage that their texts point into.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/text_arena.h"
#include "reader/records.h"

namespace reader {

struct StatementList {
  std::vector<StatementRecord> records;

  // Storage of the records' texts: the decoded input text, and the texts
  // made while reading (dates, normalised details, lines without their CR).
  std::unique_ptr<std::string> source = std::make_unique<std::string>();
  common::TextArena arena;
};

}  // namespace reader
