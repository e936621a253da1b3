// export_to_json: writes the document that a producer hands over as the
// JSON file of the import (json_writer.h).
#pragma once

#include <concepts>
#include <string>

#include "common/file_io.h"
#include "export/json_writer.h"

namespace exporter {

// Creates or truncates `filepath` first, then lets `produce` write the
// document through a JsonWriter, and closes the file. Throws
// common::FileError on any failure of the file; a failure while writing
// leaves the file truncated.
template <std::invocable<JsonWriter&> Produce>
void export_to_json(Produce&& produce, const std::string& filepath) {
  common::OutputFile file(filepath);
  JsonWriter writer(file);
  produce(writer);
  file.finish();
}

}  // namespace exporter
