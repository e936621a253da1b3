// Whole-file reading and buffered file writing, with the system's own
// descriptions of failures. Paths are UTF-8 text; on Windows they are
// opened through the wide-character calls, so any file name that the
// command line can carry opens.
//
// Every failure of the operating system throws FileError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "common/memory/large_memory.h"
#include "common/system/write_behind.h"

namespace common {

// A failure of the operating system on a file: the system's code, and its
// description followed by the path, for example "No such file or directory:
// 'out/x.json'" (on Windows the text of its message table, "The system
// cannot find the path specified: ...").
class FileError : public std::runtime_error {
 public:
  FileError(std::error_code code, const std::string& path);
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

// An output file, written through two large buffers, which the writers fill
// directly: while one goes to the file on a thread of its own
// (write_behind.h), the writers fill the other. Bytes go out unchanged and in
// order. A failure of the file is thrown by the call that next needs a
// buffer, or by finish(). The destructor closes the file without reporting;
// call finish() to learn whether everything reached the disk.
class OutputFile {
 public:
  // The size of each buffer: a room of up to this size never takes memory.
  static constexpr std::size_t kBufferSize = 1 << 20;

  // Creates or truncates the file at once.
  explicit OutputFile(const std::string& path);
  // Takes the buffers but leaves the file alone until open(), so that a
  // writer can get all it needs before an existing file is emptied. Up to
  // kBufferSize bytes may be written into the buffer before the open; a
  // write that would need more throws std::logic_error, as does finish()
  // with bytes in the buffer and no file opened. `expected_size`, what the
  // caller expects to write, or about: a file of more than two buffers is
  // written on a thread of its own (write_behind.h), which starts here.
  struct OpenLater {};
  OutputFile(const std::string& path, OpenLater, std::size_t expected_size = 0);
  // Creates or truncates the file; takes no memory (but for a failure's
  // description).
  void open();

  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Room for `size` more bytes, to be filled and then taken with
  // advance_to(); valid until the next call. A full buffer goes to the file
  // first; only a room larger than kBufferSize takes memory.
  char* room(std::size_t size) {
    if (capacity_ - size_ < size) make_room(size);
    return data_.get() + size_;
  }
  // Advances to `end`, a place in the last room.
  void advance_to(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }

  void append(std::string_view bytes);

  // Writes what is left and closes the file. Without it the rest of the
  // buffer is lost.
  void finish();

 private:
  void flush();
  // Throws std::logic_error when no file is open to take bytes.
  void require_open() const;
  void make_room(std::size_t size);

  std::string path_;
  std::intptr_t file_;            // common::native::FileHandle
  std::unique_ptr<char[]> data_;  // the buffer being filled
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::unique_ptr<char[]> spare_;  // the buffer going to the file, or free
  std::size_t spare_capacity_ = 0;
  WriteBehind behind_;  // last: it stops before the buffers go
};

}  // namespace common
