// Placeholder until the JSON export lands.
#include "export/json_export.h"

#include <stdexcept>

namespace exporter {
void export_to_json(const std::vector<common::OutputValue>&, const std::string&) {
  throw std::logic_error("not implemented");
}
}  // namespace exporter
