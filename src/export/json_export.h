// export_to_json: writes the document that a producer hands over as the
// JSON file of the import (json_writer.h).
#pragma once

#include <concepts>
#include <string>

#include "common/system/file_io.h"
#include "export/json_writer.h"

namespace exporter {

// Takes all the memory that the write needs (the output buffer, the
// writer's depths), then creates or truncates `filepath`, lets `produce`
// write the document through a JsonWriter, and closes the file. Writing
// takes no memory, nor may `produce` when it writes (it gets what it needs
// beforehand): a failure to get memory leaves an existing file as it was
// and creates none. Throws common::FileError on any failure of the file; a
// failure while writing leaves the part written so far. `expected_size`
// is about what the document takes (the size of the input it comes from
// will do): a large file is written on a thread of its own.
template <std::invocable<JsonWriter&> Produce>
void export_to_json(Produce&& produce, const std::string& filepath, std::size_t expected_size = 0) {
  common::OutputFile file(filepath, common::OutputFile::OpenLater{}, expected_size);
  JsonWriter writer(file);
  file.open();
  produce(writer);
  file.finish();
}

}  // namespace exporter
