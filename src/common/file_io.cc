#include "common/file_io.h"

#include "common/line_ends.h"
#include "common/native_file.h"

namespace common {
namespace {

constexpr std::size_t kBufferSize = 1 << 20;
constexpr std::size_t kTextPiece = kBufferSize / 8;

#ifdef _WIN32
constexpr bool kTextModeEndsLinesWithCrLf = true;
#else
constexpr bool kTextModeEndsLinesWithCrLf = false;
#endif

}  // namespace

std::string describe_file_error(int error_number, const std::string& path) {
  return native::describe_system_error(error_number) + ": '" + path + "'";
}

std::string read_whole_file(const std::string& path) {
  auto failure = [&path](int error_number) {
    const auto kind = native::is_not_found(error_number) ? FileError::Kind::not_found : FileError::Kind::other;
    return FileError(kind, describe_file_error(error_number, path));
  };
  native::FileHandle file = native::kNoFile;
  std::size_t size_hint = 0;
  if (const int error = native::open_for_reading(path, file, size_hint)) throw failure(error);
  // Read in growing steps: the size is only a hint (pipes, /proc). One byte
  // more than the hint lets the first read already see the end.
  std::string bytes;
  bytes.resize(size_hint > 0 ? size_hint + 1 : 64 * 1024);
  std::size_t size = 0;
  for (;;) {
    if (size == bytes.size()) bytes.resize(bytes.size() * 2);
    std::size_t got = 0;
    if (const int error = native::read_some(file, bytes.data() + size, bytes.size() - size, got)) {
      native::close_file(file);
      throw failure(error);
    }
    if (got == 0) break;
    size += got;
  }
  native::close_file(file);  // read-only: nothing can be lost here
  bytes.resize(size);
  return bytes;
}

OutputFile::OutputFile(const std::string& path, Mode mode) : path_(path), mode_(mode) {
  if (const int error = native::open_for_writing(path, file_)) fail(error);
  buffer_.reserve(kBufferSize + 2 * kTextPiece);
}

OutputFile::~OutputFile() {
  if (file_ != native::kNoFile) native::close_file(file_);
}

void OutputFile::write(std::string_view bytes) {
  if (kTextModeEndsLinesWithCrLf && mode_ == Mode::text) {
    // Translate piecewise so that the buffer grows by at most one piece
    // (doubled, were it all LFs) beyond its size before it is written out.
    while (!bytes.empty()) {
      const std::string_view piece = bytes.substr(0, kTextPiece);
      append_with_crlf(buffer_, piece);
      bytes.remove_prefix(piece.size());
      if (buffer_.size() >= kBufferSize) flush_buffer();
    }
    return;
  }
  if (buffer_.size() + bytes.size() > kBufferSize) {
    flush_buffer();
    if (bytes.size() >= kBufferSize) {
      // A large piece goes out directly, without a copy through the buffer.
      if (const int error = native::write_all(file_, bytes.data(), bytes.size())) fail(error);
      return;
    }
  }
  buffer_.append(bytes);
}

void OutputFile::flush_buffer() {
  if (buffer_.empty()) return;
  if (const int error = native::write_all(file_, buffer_.data(), buffer_.size())) fail(error);
  buffer_.clear();
}

void OutputFile::close() {
  if (file_ == native::kNoFile) return;
  flush_buffer();
  const native::FileHandle file = file_;
  file_ = native::kNoFile;
  if (const int error = native::close_file(file)) fail(error);
}

void OutputFile::fail(int error_number) {
  throw FileError(FileError::Kind::other, describe_file_error(error_number, path_));
}

}  // namespace common
