// Whole-file reading and buffered file writing, with the system's own
// descriptions of failures. Paths are UTF-8 text; on Windows they are
// opened through the wide-character calls, so any file name that the
// command line can carry opens.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace common {

// A failure of the operating system on a file, with its description, for
// example "No such file or directory: 'out/x.json'" (on Windows the text of
// its message table, "The system cannot find the path specified: ...").
class FileError : public std::runtime_error {
 public:
  enum class Kind { not_found, other };
  FileError(Kind kind, const std::string& description)
      : std::runtime_error(description), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// Reads the whole file at `path` as bytes, unchanged (no line-end
// translation on any system). Throws FileError: not_found when the file or
// a folder on its path does not exist (the empty path included), other for
// every other failure (no permission, a folder, a device error, a name that
// Windows does not allow).
std::string read_whole_file(const std::string& path);

// An output file, created or truncated at construction and written through a
// large buffer. In text mode each LF is written as the platform's line end
// (CR LF on Windows); in binary mode bytes go out unchanged. Every failure
// throws FileError naming the path. The destructor closes the file without
// reporting; call close() to learn whether everything reached the disk.
class OutputFile {
 public:
  enum class Mode { text, binary };
  OutputFile(const std::string& path, Mode mode);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void write(std::string_view bytes);
  void close();

 private:
  void flush_buffer();
  [[noreturn]] void fail(int error_number);

  std::string path_;
  [[maybe_unused]] Mode mode_;  // read only where text mode changes line ends
  std::intptr_t file_ = -1;  // common::native::FileHandle
  std::string buffer_;
};

// The system's description of `error_number` (errno, or GetLastError() on
// Windows) followed by ": '<path>'".
std::string describe_file_error(int error_number, const std::string& path);

}  // namespace common
