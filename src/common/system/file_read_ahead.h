// FileReadAhead: a file read whole into memory on a thread of its own,
// while the caller works on the bytes that have arrived (decodes them, for
// one). The bytes go into one buffer as large as the size that the system
// reports, a piece at a time; once arrived, a byte stays where it is until
// finish(), and the caller may change the bytes that have arrived.
//
// A file without a known size (a pipe), a file that outgrows its size, and
// a system that gives no thread are read, or read further, by the caller in
// finish(), as read_whole_file (file_io.h), which is this without the
// thread, reads them.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "common/memory/large_memory.h"
#include "common/system/native_file.h"

namespace common {

class FileReadAhead {
 public:
  // The bytes of one read of the thread: the caller gets to work after the
  // first of them.
  static constexpr std::size_t kPiece = std::size_t{2} << 20;

  // Opens `path` and takes the buffer; starts the thread when `use_thread`.
  // Throws FileError when the file cannot be opened, std::bad_alloc when
  // there is no memory.
  FileReadAhead(const std::string& path, bool use_thread);
  // Stops the reading and closes the file.
  ~FileReadAhead();
  FileReadAhead(const FileReadAhead&) = delete;
  FileReadAhead& operator=(const FileReadAhead&) = delete;

  // Waits until more than `have` bytes have arrived, or until the thread
  // has stopped; returns how many have arrived. The same count as `have`
  // means that no more arrive before finish().
  std::size_t wait_beyond(std::size_t have);
  // The buffer, holding the bytes that have arrived.
  char* data() { return bytes_.data(); }

  // Waits for the thread, reads what it left (the whole file without it),
  // closes the file and gives all its bytes. Throws FileError on a failure
  // of the system, std::bad_alloc when a larger buffer is needed and there
  // is no memory. Call it once.
  TextBuffer finish();

 private:
  void run();
  // Asks the thread to stop after its read, and waits for it.
  void stop();
  // Waits for the thread to end of itself.
  void join();

  std::string path_;
  native::FileHandle file_ = native::kNoFile;
  TextBuffer bytes_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t arrived_ = 0;  // bytes read
  bool reading_ = false;     // the thread is reading
  bool stopping_ = false;    // the caller asks the thread to stop
  std::error_code error_;    // the thread's failure
  bool at_end_ = false;      // the thread has seen the end of the file
  std::thread thread_;       // last: it starts when everything else stands
};

}  // namespace common
