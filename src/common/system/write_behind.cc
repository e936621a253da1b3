/*
 * Passes blocks from a caller to a writing thread through a single slot guarded by the mutex:
 * start() fills it and sets pending_, run() writes the block and clears pending_, and wait()
 * sleeps until then. Without a thread, start() writes in place, and no lock is needed.
 */
#include "common/system/write_behind.h"

namespace common {

WriteBehind::~WriteBehind() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();  // after the block in flight, if any
}

WriteBehind::WriteBehind(bool use_thread) {
  if (!use_thread) return;
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    // No thread (a limit of the system): the caller writes.
  }
}

void WriteBehind::start(native::FileHandle file, const char* data, std::size_t size) {
  if (!thread_.joinable()) {
    if (!error_) error_ = native::write_all(file, data, size);
    return;
  }
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !pending_; });
    file_ = file;
    data_ = data;
    size_ = size;
    pending_ = true;
  }
  changed_.notify_all();
}

std::error_code WriteBehind::wait() {
  if (!thread_.joinable()) return error_;
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !pending_; });
  return error_;
}

void WriteBehind::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_ || stopping_; });
    // Testing pending_ rather than stopping_ lets a block handed over just before destruction
    // still be written.
    if (!pending_) return;  // stopping, nothing left
    if (!error_) {
      const native::FileHandle file = file_;
      const char* const data = data_;
      const std::size_t size = size_;
      // Unlocked, so the caller can take the mutex during a slow write; pending_ stays set, which
      // keeps start() from refilling the slot.
      lock.unlock();
      const std::error_code error = native::write_all(file, data, size);
      lock.lock();
      error_ = error;
    }
    pending_ = false;
    changed_.notify_all();
  }
}

}  // namespace common
