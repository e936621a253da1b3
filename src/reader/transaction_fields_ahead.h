// TransactionFieldsAhead: the fields of a list's transactions (as
// TransactionFieldReader reads them), read on a thread of its own a batch
// ahead of the caller, who writes them meanwhile. Reading a transaction's
// fields (normalising its :86: text, finding its keywords, reading its :61:
// line back) is about half the work of writing the document; the other
// half, and the output file's own writes, keep the caller busy.
//
// A pass takes the transactions in file order: the records in order, each
// record's entries in order. A list may be passed over any number of times
// (the XML export hands the document over more than once).
//
// The thread pays only where a core is free for it: beside the caller, the
// output file's writes keep a core busy (common/system/write_behind.h). On
// two cores three busy threads take as long as two, so the thread is used
// on machines with more than two. A list with few transactions, or with a
// :86: text longer than a batch holds, or a system that refuses the thread,
// gets its fields read by the caller instead, alike.
//
// All memory is taken at construction: a pass takes none.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "reader/statement_list.h"
#include "reader/transaction_fields.h"

namespace reader {

class TransactionFieldsAhead {
 public:
  // The transactions of a batch, and the room for their normalised :86:
  // texts.
  static constexpr std::size_t kBatchTransactions = 512;
  static constexpr std::size_t kBatchTextRoom = std::size_t{256} << 10;

  // `use_thread`: whether a list that a thread would pay for gets one.
  explicit TransactionFieldsAhead(const StatementList& list, bool use_thread = spare_core());

  // Whether the machine has a core for the thread: more than two.
  static bool spare_core() { return std::thread::hardware_concurrency() > 2; }
  ~TransactionFieldsAhead();
  TransactionFieldsAhead(const TransactionFieldsAhead&) = delete;
  TransactionFieldsAhead& operator=(const TransactionFieldsAhead&) = delete;

  // Starts a pass from the first transaction, ending the pass before it
  // wherever it stood.
  void begin_pass();
  // The fields of the pass's next transaction, `entry`: the caller walks
  // the list in the same order, and asks for no more than it holds. Throws
  // what reading them threw.
  TransactionFields read_next(const TransactionRecord& entry) {
    if (own_reader_) return own_reader_->read(entry);
    return next();
  }

  // Whether the fields are read on a thread of their own.
  bool reads_ahead() const { return thread_.joinable(); }

 private:
  struct Batch {
    std::unique_ptr<TransactionFields[]> fields;
    std::unique_ptr<char[]> texts;
    std::size_t count = 0;
    std::exception_ptr failure;  // what reading fields[count] threw
    bool full = false;           // filled for the caller, not yet given back
  };
  // Where a pass stands in the list.
  struct Cursor {
    std::size_t record = 0;
    std::size_t entry = 0;
  };

  // The fields of the pass's next transaction from the thread; valid until
  // the next call.
  const TransactionFields& next() {
    // Within a batch that the caller holds, the thread touches nothing.
    if (holding_ && position_ < batches_[current_].count) return batches_[current_].fields[position_++];
    return next_batch();
  }
  // next() at the end of the caller's batch.
  const TransactionFields& next_batch();
  // The thread: fills the batches in turn, pass after pass.
  void run();
  // Reads transactions from `cursor` into `batch` until it is full or the
  // list ends. Returns false when the list has ended or reading failed.
  bool fill(Batch& batch, Cursor& cursor) const;
  // The next transaction at `cursor`, which then moves on; none at the end.
  const TransactionRecord* advance(Cursor& cursor) const;

  const StatementList& list_;
  std::optional<TransactionFieldReader> own_reader_;  // without the thread

  std::mutex mutex_;
  std::condition_variable changed_;
  Batch batches_[2];
  std::size_t current_ = 0;   // the caller's batch
  std::size_t position_ = 0;  // in it
  bool holding_ = false;      // the caller holds batches_[current_]
  unsigned pass_ = 0;         // counts begin_pass()
  bool ending_pass_ = false;  // the caller asks the thread to stop its pass
  bool thread_in_pass_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts when everything else stands
};

}  // namespace reader
