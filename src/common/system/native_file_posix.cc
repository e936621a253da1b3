#ifndef _WIN32

#include "common/system/native_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace common::native {
namespace {

std::error_code error_of(int number) { return {number, std::system_category()}; }

std::error_code last_error() { return error_of(errno); }

std::error_code retry_open(const char* path, int flags, mode_t mode, FileHandle& file) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return last_error();
  file = fd;
  return {};
}

}  // namespace

bool is_not_found(std::error_code error) { return error == error_of(ENOENT); }

std::error_code open_for_reading(const std::string& path, FileHandle& file, std::size_t& size_hint) {
  size_hint = 0;
  if (path.empty()) return error_of(ENOENT);
  if (const std::error_code error = retry_open(path.c_str(), O_RDONLY, 0, file)) return error;
  struct stat info {};
  if (::fstat(static_cast<int>(file), &info) == 0) {
    // open() succeeds on a folder; read() would fail later with the same EISDIR.
    if (S_ISDIR(info.st_mode)) {
      ::close(static_cast<int>(file));
      file = kNoFile;
      return error_of(EISDIR);
    }
    if (info.st_size > 0) size_hint = static_cast<std::size_t>(info.st_size);
  }
  return {};
}

std::error_code read_some(FileHandle file, char* data, std::size_t size, std::size_t& got) {
  for (;;) {
    const ssize_t result = ::read(static_cast<int>(file), data, size);
    if (result >= 0) {
      got = static_cast<std::size_t>(result);
      return {};
    }
    if (errno != EINTR) return last_error();
  }
}

std::error_code open_for_writing(const std::string& path, FileHandle& file) {
  if (path.empty()) return error_of(ENOENT);
  return retry_open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666, file);
}

std::error_code write_all(FileHandle file, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(static_cast<int>(file), data, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    if (put == 0) return error_of(EIO);  // no progress: nothing more would ever be written
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return {};
}

std::error_code close_file(FileHandle file) {
  // After EINTR the descriptor is gone on Linux; closing again could hit a
  // descriptor that another part of the process has just been given.
  if (::close(static_cast<int>(file)) != 0 && errno != EINTR) return last_error();
  return {};
}

std::string describe_system_error(std::error_code error) { return std::strerror(error.value()); }

}  // namespace common::native

#endif
