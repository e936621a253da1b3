// WriteBehind: writes one block of bytes at a time to a file on a thread of
// its own, so that the caller fills its next block while the system takes
// the last one. Blocks reach the file in the order they were started, whole
// or up to the first failure; a failure is told by the next wait().
//
// Where there is no thread (none asked for, as for an output of a block or
// two, which a thread would not speed up, or the system gives none), every
// block is written at once by the caller, in start(), which the caller
// cannot tell apart except by time.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <system_error>
#include <thread>

#include "common/system/native_file.h"

namespace common {

class WriteBehind {
 public:
  // Starts the thread when `use_thread`. Its memory (a few hundred bytes)
  // is taken here: std::bad_alloc when there is none. A system that
  // refuses the thread itself gets the writes done by the caller.
  explicit WriteBehind(bool use_thread);
  // Waits for the block in flight; its failure is lost.
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  // Starts writing `size` bytes of `data` to `file`, after waiting for the
  // block before it. The bytes must stay as they are until the next wait()
  // returns. A block that follows a failure is not written; it fails alike.
  void start(native::FileHandle file, const char* data, std::size_t size);
  // Waits until the blocks started so far have been written; the first
  // failure of the system among them, empty when there was none. Takes no
  // memory.
  std::error_code wait();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable changed_;
  native::FileHandle file_ = native::kNoFile;
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  bool pending_ = false;   // a block waits for the thread or is being written
  bool stopping_ = false;  // the destructor asks the thread to end
  std::error_code error_;  // the first failure, kept for every wait() after it
  std::thread thread_;     // not joinable when the system gave no thread
};

}  // namespace common
