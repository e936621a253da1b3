#include "common/system/file_read_ahead.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/system/file_io.h"

namespace common {

FileReadAhead::FileReadAhead(const std::string& path, bool use_thread) : path_(path) {
  std::size_t size_hint = 0;
  if (const std::error_code error = native::open_for_reading(path, file_, size_hint)) {
    file_ = native::kNoFile;
    throw FileError(error, path);
  }
  try {
    // One byte more than the size lets the reading see the end without a
    // larger buffer; the size is only a hint (pipes, /proc).
    bytes_ = TextBuffer(size_hint > 0 ? size_hint + 1 : std::size_t{64} * 1024);
    // A file of one piece arrives whole before a thread would have started.
    if (use_thread && size_hint > kPiece) {
      reading_ = true;
      try {
        thread_ = std::thread([this] { run(); });
      } catch (const std::system_error&) {
        reading_ = false;  // no thread (a limit of the system): finish() reads
      }
    }
  } catch (...) {
    native::close_file(file_);
    throw;
  }
}

FileReadAhead::~FileReadAhead() {
  stop();
  if (file_ != native::kNoFile) native::close_file(file_);  // read-only: nothing can be lost here
}

void FileReadAhead::stop() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  thread_.join();
}

void FileReadAhead::join() {
  if (thread_.joinable()) thread_.join();
}

void FileReadAhead::run() {
  char* const data = bytes_.data();
  const std::size_t capacity = bytes_.capacity();
  std::size_t size = 0;
  std::error_code error;
  bool at_end = false;
  for (;;) {
    {
      const std::lock_guard lock(mutex_);
      if (stopping_) break;
    }
    std::size_t got = 0;
    error = native::read_some(file_, data + size, std::min(kPiece, capacity - size), got);
    if (error) break;
    if (got == 0) {
      at_end = true;
      break;
    }
    size += got;
    {
      const std::lock_guard lock(mutex_);
      arrived_ = size;
    }
    changed_.notify_all();
    if (size == capacity) break;  // more than the size said: finish() reads on
  }
  {
    const std::lock_guard lock(mutex_);
    error_ = error;
    at_end_ = at_end;
    reading_ = false;
  }
  changed_.notify_all();
}

std::size_t FileReadAhead::wait_beyond(std::size_t have) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return arrived_ > have || !reading_; });
  return arrived_;
}

TextBuffer FileReadAhead::finish() {
  join();
  if (error_) throw FileError(error_, path_);
  std::size_t size = arrived_;
  // Unless the thread has seen the end of the file, reading goes on until
  // a read gives nothing, in growing steps.
  for (bool ended = at_end_; !ended;) {
    if (size == bytes_.capacity()) {
      TextBuffer larger(bytes_.capacity() * 2);
      std::memcpy(larger.data(), bytes_.data(), size);
      bytes_ = std::move(larger);
    }
    std::size_t got = 0;
    if (const std::error_code error = native::read_some(file_, bytes_.data() + size, bytes_.capacity() - size, got)) {
      throw FileError(error, path_);
    }
    ended = got == 0;
    size += got;
  }
  const native::FileHandle file = std::exchange(file_, native::kNoFile);
  native::close_file(file);  // read-only: nothing can be lost here
  bytes_.set_size(size);
  return std::move(bytes_);
}

}  // namespace common
