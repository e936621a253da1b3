// Placeholder until the mapping lands.
#include "mapping/config_mapping.h"

#include <stdexcept>

namespace mapping {
const MappingTable CONFIG_MAPPING{};
std::vector<common::OutputValue> apply_mapping(const std::vector<reader::StatementRecord>&, const MappingTable&) {
  throw std::logic_error("not implemented");
}
}  // namespace mapping
