// StatementSink: receives a list of statement maps piece by piece, so that a
// document of any size is written while it is produced and only one
// transaction's map is held at a time.
//
// A statement map is its own members followed by one last member, the
// entries key, whose value is the list of the statement's transaction maps.
// For each statement a producer calls begin_statement once, entry once per
// transaction in order, then end_statement. The maps handed over are only
// valid during the call.
#pragma once

#include <functional>
#include <string_view>

#include "common/output_value.h"

namespace common {

class StatementSink {
 public:
  virtual ~StatementSink() = default;
  virtual void begin_statement(const OutputValue::Map& fields, std::string_view entries_key) = 0;
  virtual void entry(const OutputValue::Map& transaction) = 0;
  virtual void end_statement() = 0;
};

// Hands the whole list to a sink. It may be called more than once and gives
// the same pieces every time (the XML export reads the document twice: once
// to check it, once to write it).
using StatementProducer = std::function<void(StatementSink&)>;

}  // namespace common
