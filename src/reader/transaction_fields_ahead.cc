#include "reader/transaction_fields_ahead.h"

#include <stdexcept>
#include <system_error>
#include <type_traits>

namespace reader {

static_assert(std::is_trivially_destructible_v<TransactionFields>, "fields are made over the ones before them");

TransactionFieldsAhead::TransactionFieldsAhead(const StatementList& list, bool use_thread) : list_(list) {
  std::size_t transactions = 0;
  for (const StatementRecord& record : list.records) transactions += record.entries.size();
  // A thread pays for itself only over many transactions; a text longer
  // than a batch's room would not fit any batch. The records of a list that
  // reads some statements or transactions again exist only while the walk
  // is at them.
  if (use_thread && !list.reads_again() && transactions > kBatchTransactions &&
      list.longest_details() <= kBatchTextRoom) {
    for (Batch& batch : batches_) {
      batch.fields = std::make_unique<TransactionFields[]>(kBatchTransactions);
      batch.texts = std::make_unique_for_overwrite<char[]>(kBatchTextRoom);
    }
    try {
      thread_ = std::thread([this] { run(); });
      return;
    } catch (const std::system_error&) {
      // No thread (a limit of the system): the caller reads.
    }
  }
  own_reader_.emplace(list);
}

TransactionFieldsAhead::~TransactionFieldsAhead() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void TransactionFieldsAhead::begin_pass() {
  if (!thread_.joinable()) return;
  std::unique_lock lock(mutex_);
  ending_pass_ = true;
  changed_.notify_all();
  changed_.wait(lock, [this] { return !thread_in_pass_; });
  for (Batch& batch : batches_) {
    batch.count = 0;
    batch.failure = nullptr;
    batch.full = false;
  }
  current_ = 0;
  position_ = 0;
  holding_ = false;
  ending_pass_ = false;
  thread_in_pass_ = true;
  ++pass_;
  changed_.notify_all();
}

const TransactionFields& TransactionFieldsAhead::next_batch() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (holding_) {
      Batch& batch = batches_[current_];
      if (position_ < batch.count) break;
      if (batch.failure) std::rethrow_exception(batch.failure);
      batch.full = false;  // back to the thread
      holding_ = false;
      current_ ^= 1;
      changed_.notify_all();
    }
    changed_.wait(lock, [this] { return batches_[current_].full; });
    holding_ = true;
    position_ = 0;
  }
  return batches_[current_].fields[position_++];
}

void TransactionFieldsAhead::run() {
  std::unique_lock lock(mutex_);
  unsigned seen_pass = 0;
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || pass_ != seen_pass; });
    if (stopping_) return;
    seen_pass = pass_;
    Cursor cursor;
    for (std::size_t slot = 0;; slot ^= 1) {
      Batch& batch = batches_[slot];
      changed_.wait(lock, [&] { return stopping_ || ending_pass_ || !batch.full; });
      if (stopping_ || ending_pass_) break;
      lock.unlock();
      const bool more = fill(batch, cursor);
      lock.lock();
      batch.full = true;
      changed_.notify_all();
      if (!more) break;
    }
    thread_in_pass_ = false;
    changed_.notify_all();
  }
}

bool TransactionFieldsAhead::fill(Batch& batch, Cursor& cursor) const {
  batch.count = 0;
  batch.failure = nullptr;
  std::size_t used = 0;
  while (batch.count < kBatchTransactions) {
    Cursor at = cursor;
    const TransactionRecord* const record = advance(at);
    if (record == nullptr) return false;
    // A normalised text is never longer than the text.
    const std::size_t room = record->details.has_value() ? list_.text(record->details).size() : 0;
    if (kBatchTextRoom - used < room) {
      if (batch.count > 0) return true;  // it opens the next batch
      // Only a list that misstates its longest text gets here.
      batch.failure = std::make_exception_ptr(std::logic_error("a :86: text longer than its list's longest"));
      return false;
    }
    try {
      // Made in place: the fields are some two hundred bytes.
      ::new (static_cast<void*>(&batch.fields[batch.count]))
          TransactionFields(read_transaction_fields(list_, *record, batch.texts.get() + used));
    } catch (...) {
      batch.failure = std::current_exception();
      return false;
    }
    used += room;
    ++batch.count;
    cursor = at;
  }
  Cursor at = cursor;
  return advance(at) != nullptr;
}

const TransactionRecord* TransactionFieldsAhead::advance(Cursor& cursor) const {
  while (cursor.record < list_.records.size()) {
    const auto& entries = list_.records[cursor.record].entries;
    if (cursor.entry < entries.size()) return &entries[cursor.entry++];
    ++cursor.record;
    cursor.entry = 0;
  }
  return nullptr;
}

}  // namespace reader
