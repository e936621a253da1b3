#include "common/file_io.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace common {
namespace {

constexpr std::size_t kBufferSize = 1 << 20;

int retry_open(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

std::string describe_file_error(int error_number, const std::string& path) {
  return std::string(std::strerror(error_number)) + ": '" + path + "'";
}

std::string read_whole_file(const std::string& path) {
  auto failure = [&path](int error_number) {
    const auto kind = error_number == ENOENT ? FileError::Kind::not_found : FileError::Kind::other;
    return FileError(kind, describe_file_error(error_number, path));
  };
  if (path.empty()) throw failure(ENOENT);
  const int fd = retry_open(path.c_str(), O_RDONLY);
  if (fd < 0) throw failure(errno);
  std::string bytes;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    throw failure(EISDIR);
  }
  // Read in growing steps: a size from fstat is only a hint (pipes, /proc).
  std::size_t size = 0;
  bytes.resize(info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 64 * 1024);
  for (;;) {
    if (size == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t got = ::read(fd, bytes.data() + size, bytes.size() - size);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error_number = errno;
      ::close(fd);
      throw failure(error_number);
    }
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  ::close(fd);
  bytes.resize(size);
  return bytes;
}

OutputFile::OutputFile(const std::string& path, Mode mode) : path_(path), mode_(mode) {
  fd_ = retry_open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd_ < 0) fail(path.empty() ? ENOENT : errno);
  buffer_.reserve(kBufferSize);
}

OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

void OutputFile::write(std::string_view bytes) {
  if (buffer_.size() + bytes.size() > kBufferSize) {
    flush_buffer();
    if (bytes.size() >= kBufferSize) {
      buffer_.assign(bytes);
      flush_buffer();
      return;
    }
  }
  buffer_.append(bytes);
}

void OutputFile::flush_buffer() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    const ssize_t put = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    done += static_cast<std::size_t>(put);
  }
  buffer_.clear();
}

void OutputFile::close() {
  if (fd_ < 0) return;
  flush_buffer();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) fail(errno);
}

void OutputFile::fail(int error_number) {
  throw FileError(FileError::Kind::other, describe_file_error(error_number, path_));
}

}  // namespace common
