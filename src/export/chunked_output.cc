#include "export/chunked_output.h"

namespace exporter {

ChunkedOutput::ChunkedOutput(const std::string& path, common::OutputFile::Mode mode) : file_(path, mode) {
  // Room for one chunk and the last piece that pushes it over the limit.
  buffer_.reserve(kChunkSize + kChunkSize / 8);
}

void ChunkedOutput::flush() {
  file_.write(buffer_);
  buffer_.clear();
}

void ChunkedOutput::finish() {
  flush();
  file_.close();
}

}  // namespace exporter
