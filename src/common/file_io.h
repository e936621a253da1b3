// Whole-file reading and buffered file writing, with the system's own
// descriptions of failures. Paths are UTF-8 text; on Windows they are
// opened through the wide-character calls, so any file name that the
// command line can carry opens.
//
// Every failure of the operating system throws FileError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "common/large_memory.h"

namespace common {

// A failure of the operating system on a file: the system's code, and its
// description followed by the path, for example "No such file or directory:
// 'out/x.json'" (on Windows the text of its message table, "The system
// cannot find the path specified: ...").
class FileError : public std::runtime_error {
 public:
  FileError(std::error_code code, const std::string& path);
  std::error_code code() const { return code_; }
  // The file, or a folder on its path, does not exist (the empty path
  // included); see native_file.h.
  bool is_not_found() const;

 private:
  std::error_code code_;
};

// Reads the whole file at `path` as bytes, unchanged (no line-end
// translation on any system). A folder, a device error or a name that
// Windows does not allow fails like any other failure.
TextBuffer read_whole_file(const std::string& path);

// An output file, created or truncated at construction and written through
// one large buffer, which the writers fill directly. Bytes go out unchanged.
// The destructor closes the file without reporting; call finish() to learn
// whether everything reached the disk.
class OutputFile {
 public:
  explicit OutputFile(const std::string& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // The buffer to append to; call flush_if_full() now and then.
  std::string& buffer() { return buffer_; }
  void flush_if_full() {
    if (buffer_.size() >= kBufferSize) flush();
  }

  // Writes what is left and closes the file. Without it the rest of the
  // buffer is lost.
  void finish();

 private:
  static constexpr std::size_t kBufferSize = 1 << 20;

  void flush();

  std::string path_;
  std::intptr_t file_;  // common::native::FileHandle
  std::string buffer_;
};

}  // namespace common
