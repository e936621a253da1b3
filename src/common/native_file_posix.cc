/*
 * Opens, reads, writes and closes files through POSIX calls, reporting success as 0 and failure as
 * an errno value. The caller passes an opened handle to the read or write loop and must close it
 * afterwards. Calls interrupted by a signal are repeated, except close.
 */
#ifndef _WIN32

#include "common/native_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace common::native {
namespace {

// On failure `file` keeps its old value; O_CLOEXEC keeps the descriptor from leaking into programs
// started by exec.
int retry_open(const char* path, int flags, mode_t mode, FileHandle& file) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno;
  file = fd;
  return 0;
}

}  // namespace

int not_found_error() { return ENOENT; }

bool is_not_found(int error) { return error == ENOENT; }

int open_for_reading(const std::string& path, FileHandle& file, std::size_t& size_hint) {
  size_hint = 0;
  if (path.empty()) return ENOENT;
  if (const int error = retry_open(path.c_str(), O_RDONLY, 0, file)) return error;
  struct stat info {};
  if (::fstat(static_cast<int>(file), &info) == 0) {
    // open() succeeds on a folder; read() would fail later with the same EISDIR.
    if (S_ISDIR(info.st_mode)) {
      ::close(static_cast<int>(file));
      file = kNoFile;
      return EISDIR;
    }
    // The hint stays 0 for an empty file, a pipe or a failed fstat, so it cannot stand for the
    // length.
    if (info.st_size > 0) size_hint = static_cast<std::size_t>(info.st_size);
  }
  return 0;
}

// May deliver fewer bytes than `size`; success with `got` at 0 means end of file, provided `size`
// was not 0.
int read_some(FileHandle file, char* data, std::size_t size, std::size_t& got) {
  for (;;) {
    const ssize_t result = ::read(static_cast<int>(file), data, size);
    if (result >= 0) {
      got = static_cast<std::size_t>(result);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

int open_for_writing(const std::string& path, FileHandle& file) {
  if (path.empty()) return ENOENT;
  return retry_open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666, file);
}

int write_all(FileHandle file, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(static_cast<int>(file), data, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // write() may take only a part: if 4 of 10 bytes went out, the next round sends the remaining
    // 6.
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return 0;
}

int close_file(FileHandle file) {
  // After EINTR the descriptor is gone on Linux; closing again could hit a
  // descriptor that another part of the process has just been given.
  if (::close(static_cast<int>(file)) != 0 && errno != EINTR) return errno;
  return 0;
}

std::string describe_system_error(int error) { return std::strerror(error); }

}  // namespace common::native

#endif
