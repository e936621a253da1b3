// export_to_json: writes the output tree as the JSON file of the import.
#pragma once

#include <string>
#include <vector>

#include "common/output_value.h"
#include "common/statement_sink.h"

namespace exporter {

// Creates or truncates `filepath` first, then writes the document through a
// buffer in text mode (CR LF line ends on Windows), with no final line break.
// Throws common::FileError on any failure of the file; a failure while
// writing leaves the file truncated.
void export_to_json(const std::vector<common::OutputValue>& data, const std::string& filepath);

// The same for a list of statements that `produce` streams: the same bytes as
// for the tree of those statements, without ever holding that tree.
void export_to_json(const common::StatementProducer& produce, const std::string& filepath);

}  // namespace exporter
