// ChunkedOutput: an output file fed from one large string that the exporters
// append to directly and hand to the file whenever it has grown past a chunk,
// so that a document is written while it is produced and never held whole.
#pragma once

#include <cstddef>
#include <string>

#include "common/file_io.h"

namespace exporter {

class ChunkedOutput {
 public:
  static constexpr std::size_t kChunkSize = 1 << 20;

  // Opens (creates or truncates) `path` at once; throws common::FileError.
  ChunkedOutput(const std::string& path, common::OutputFile::Mode mode);

  // The buffer to append to. Call flush_if_full() now and then.
  std::string& buffer() { return buffer_; }

  void flush_if_full() {
    if (buffer_.size() >= kChunkSize) flush();
  }

  // Writes what is left and closes the file; throws common::FileError. Without
  // it the file is closed by the destructor and the rest of the buffer is lost.
  void finish();

 private:
  void flush();

  common::OutputFile file_;
  std::string buffer_;
};

}  // namespace exporter
