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

// One ordered map per statement record, in the order of `data`: the output
// keys of the HEADER fields the record holds, then the transactions under the
// key that HEADER gives `entries` ("Ntry" when it gives none), always last.
// A transaction map leaves out fields that are absent or the empty text, and
// gets COUNTERPARTY_NAME_DEFAULT and TITLE_DEFAULT for its name and title
// when they have no value (at the end of the map when the record lacks the
// field altogether). Texts are copied, so the result does not depend on the
// storage of the records. Reads the records and changes none of them. A
// section that `mapping` lacks counts as empty; names that no record field
// has are skipped. Each section is expected to name each internal field and
// each output key once; keys are not checked for repetition.
std::vector<common::OutputValue> apply_mapping(const std::vector<reader::StatementRecord>& data,
                                               const MappingTable& mapping);

}  // namespace mapping
