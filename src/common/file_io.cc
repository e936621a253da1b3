#include "common/file_io.h"

#include <cstring>

#include "common/native_file.h"

namespace common {

FileError::FileError(std::error_code code, const std::string& path)
    : std::runtime_error(native::describe_system_error(code) + ": '" + path + "'"), code_(code) {}

bool FileError::is_not_found() const { return native::is_not_found(code_); }

TextBuffer read_whole_file(const std::string& path) {
  native::FileHandle file = native::kNoFile;
  std::size_t size_hint = 0;
  if (const std::error_code error = native::open_for_reading(path, file, size_hint)) throw FileError(error, path);
  // Read in growing steps: the size is only a hint (pipes, /proc). One byte
  // more than the hint lets the first read already see the end.
  TextBuffer bytes(size_hint > 0 ? size_hint + 1 : 64 * 1024);
  std::size_t size = 0;
  for (;;) {
    if (size == bytes.capacity()) {
      TextBuffer larger(bytes.capacity() * 2);
      std::memcpy(larger.data(), bytes.data(), size);
      bytes = std::move(larger);
    }
    std::size_t got = 0;
    if (const std::error_code error = native::read_some(file, bytes.data() + size, bytes.capacity() - size, got)) {
      native::close_file(file);
      throw FileError(error, path);
    }
    if (got == 0) break;
    size += got;
  }
  native::close_file(file);  // read-only: nothing can be lost here
  bytes.set_size(size);
  return bytes;
}

OutputFile::OutputFile(const std::string& path) : path_(path), file_(native::kNoFile) {
  if (const std::error_code error = native::open_for_writing(path, file_)) throw FileError(error, path);
  // Room for a full buffer and the last piece that pushes it over.
  buffer_.reserve(kBufferSize + kBufferSize / 8);
}

OutputFile::~OutputFile() {
  if (file_ != native::kNoFile) native::close_file(file_);
}

void OutputFile::flush() {
  if (buffer_.empty()) return;
  if (const std::error_code error = native::write_all(file_, buffer_.data(), buffer_.size())) {
    throw FileError(error, path_);
  }
  buffer_.clear();
}

void OutputFile::finish() {
  if (file_ == native::kNoFile) return;
  flush();
  const native::FileHandle file = file_;
  file_ = native::kNoFile;
  if (const std::error_code error = native::close_file(file)) throw FileError(error, path_);
}

}  // namespace common
