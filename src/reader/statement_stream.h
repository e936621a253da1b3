// Walking a list's statements in file order: the records that the list
// keeps, then the statements that it does not keep (statement_list.h), each
// read again from the input as the walk reaches it. A statement read again
// lives in the list's own storage until the walk moves on, and leaves it as
// it found it: the list may be walked any number of times.
#pragma once

#include <string_view>

#include "reader/records.h"
#include "reader/statement_list.h"

namespace reader {

// Takes the statements of a walk, one at a time.
class StatementVisitor {
 public:
  // `record` and the texts and transactions it names are valid for this
  // call only.
  virtual void visit(const StatementRecord& record) = 0;

 protected:
  ~StatementVisitor() = default;
};

// Takes the transactions of a walk, one at a time.
class TransactionVisitor {
 public:
  // `entry` and the texts it names are valid for this call only.
  virtual void visit(const TransactionRecord& entry) = 0;

 protected:
  ~TransactionVisitor() = default;
};

// Takes all the memory that walking `list` needs beyond what it holds, so
// that a walk takes none.
void prepare_walks(StatementList& list);

// Gives `visitor` the statements of `list` that it does not keep, in file
// order.
void for_each_statement_read_again(StatementList& list, StatementVisitor& visitor);

// Calls `visit(record)` for every statement of `list`, in file order. What
// it throws ends the walk and reaches the caller.
template <class Visit>
void for_each_statement(StatementList& list, Visit visit) {
  for (const StatementRecord& record : list.records) visit(record);
  if (!list.streams()) return;
  struct Visitor final : StatementVisitor {
    explicit Visitor(Visit& v) : visit_(v) {}
    void visit(const StatementRecord& record) override { visit_(record); }
    Visit& visit_;
  } visitor(visit);
  for_each_statement_read_again(list, visitor);
}

// Gives `visitor` the transactions of a statement of `list` from `rest`
// (StatementList::rest_of) on, in file order.
void for_each_transaction_read_again(StatementList& list, std::string_view rest, TransactionVisitor& visitor);

// Calls `visit(entry)` for every transaction of `record`, a statement of a
// walk of `list`, in file order: the ones it holds, then the ones read
// again. What it throws ends the walk and reaches the caller.
template <class Visit>
void for_each_transaction(StatementList& list, const StatementRecord& record, Visit visit) {
  for (const TransactionRecord& entry : record.entries) visit(entry);
  const std::string_view rest = list.rest_of(record);
  if (rest.empty()) return;
  struct Visitor final : TransactionVisitor {
    explicit Visitor(Visit& v) : visit_(v) {}
    void visit(const TransactionRecord& entry) override { visit_(entry); }
    Visit& visit_;
  } visitor(visit);
  for_each_transaction_read_again(list, rest, visitor);
}

}  // namespace reader
