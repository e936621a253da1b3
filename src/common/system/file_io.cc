#include "common/system/file_io.h"

#include <cstring>
#include <stdexcept>

#include "common/scan/scan.h"
#include "common/system/file_read_ahead.h"
#include "common/system/native_file.h"

namespace common {

FileError::FileError(std::error_code code, const std::string& path)
    : std::runtime_error(native::describe_system_error(code) + ": '" + path + "'"), code_(code) {}

bool FileError::is_not_found() const { return native::is_not_found(code_); }

TextBuffer read_whole_file(const std::string& path) { return FileReadAhead(path, false).finish(); }

OutputFile::OutputFile(const std::string& path) : OutputFile(path, OpenLater{}) { open(); }

OutputFile::OutputFile(const std::string& path, OpenLater, std::size_t expected_size)
    : path_(path),
      file_(native::kNoFile),
      data_(std::make_unique_for_overwrite<char[]>(kBufferSize)),
      capacity_(kBufferSize),
      spare_(std::make_unique_for_overwrite<char[]>(kBufferSize)),
      spare_capacity_(kBufferSize),
      behind_(expected_size > 2 * kBufferSize) {}

void OutputFile::open() {
  if (const std::error_code error = native::open_for_writing(path_, file_)) throw FileError(error, path_);
}

OutputFile::~OutputFile() {
  behind_.wait();  // the buffer in flight must reach the file before it closes
  if (file_ != native::kNoFile) native::close_file(file_);
}

void OutputFile::append(std::string_view bytes) {
  if (bytes.size() > kBufferSize) {
    // A large piece goes out directly, without a copy through the buffer.
    require_open();
    flush();
    if (const std::error_code error = behind_.wait()) throw FileError(error, path_);
    if (const std::error_code error = native::write_all(file_, bytes.data(), bytes.size())) {
      throw FileError(error, path_);
    }
    return;
  }
  advance_to(scan::copy_bytes(room(bytes.size()), bytes));
}

void OutputFile::flush() {
  if (size_ == 0) return;
  require_open();
  // The buffer before this one must be written before this one goes, and
  // its failure ends the writing.
  if (const std::error_code error = behind_.wait()) throw FileError(error, path_);
  behind_.start(file_, data_.get(), size_);
  std::swap(data_, spare_);
  std::swap(capacity_, spare_capacity_);
  size_ = 0;
}

void OutputFile::require_open() const {
  // Bytes have nowhere to go before the file is open: more than the buffer
  // holds before open() is a fault of the caller, never a silent loss.
  if (file_ == native::kNoFile) throw std::logic_error("output written before its file was opened: '" + path_ + "'");
}

void OutputFile::make_room(std::size_t size) {
  flush();
  // Only a piece larger than the whole buffer (a text of megabytes, escaped)
  // needs a larger one.
  if (size > capacity_) {
    data_ = std::make_unique_for_overwrite<char[]>(size);
    capacity_ = size;
  }
}

void OutputFile::finish() {
  if (file_ == native::kNoFile) {
    if (size_ != 0) throw std::logic_error("output finished before its file was opened: '" + path_ + "'");
    return;
  }
  // The last buffer is written here, after the one before it: nothing
  // follows it that its write could overlap.
  if (const std::error_code error = behind_.wait()) throw FileError(error, path_);
  if (size_ != 0) {
    if (const std::error_code error = native::write_all(file_, data_.get(), size_)) throw FileError(error, path_);
    size_ = 0;
  }
  const native::FileHandle file = file_;
  file_ = native::kNoFile;
  if (const std::error_code error = native::close_file(file)) throw FileError(error, path_);
}

}  // namespace common
