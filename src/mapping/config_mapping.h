// CONFIG_MAPPING and apply_mapping: give every statement and transaction
// field its import-format name, in the table's order, and write the
// counterparty-name and title defaults.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/output_value.h"
#include "reader/records.h"

namespace mapping {

// Ordered pairs of internal field name and output key.
using MappingSection = std::vector<std::pair<std::string, std::string>>;

struct MappingTable {
  std::optional<MappingSection> header;       // HEADER: statement fields
  std::optional<MappingSection> transaction;  // TRANSACTION: transaction fields
};

extern const MappingTable CONFIG_MAPPING;

// One ordered map per statement record, in the order of `data`. Reads the
// records and changes none of them. A section that `mapping` lacks counts as
// empty.
std::vector<common::OutputValue> apply_mapping(const std::vector<reader::StatementRecord>& data,
                                               const MappingTable& mapping);

}  // namespace mapping
