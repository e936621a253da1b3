// StatementMapper: the mapping of one statement or one transaction at a time,
// with the table's field names resolved once. apply_mapping builds whole
// trees from it; the driver streams the mapped statements to an exporter
// through map_statements, holding one transaction's map at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/output_value.h"
#include "common/statement_sink.h"
#include "mapping/config_mapping.h"
#include "reader/records.h"

namespace mapping {

class StatementMapper {
 public:
  // Keeps pointers to the keys of `mapping`, which must outlive the mapper.
  explicit StatementMapper(const MappingTable& mapping);

  // The key of the transaction list: the HEADER key of `entries`, or "Ntry".
  const std::string& entries_key() const { return entries_key_; }

  // The statement's own members in table order; the entries are not among them.
  void map_fields(const reader::StatementRecord& record, common::OutputValue::Map& out) const;

  // The members of one transaction. `out` is overwritten; the storage of its
  // members is reused, so mapping many transactions into one map allocates
  // next to nothing. Texts in `out` (also those of map_fields) refer to the
  // record's bytes and to the mapping table: copy the map (see
  // apply_mapping) to keep it beyond the record's life.
  void map_transaction(const reader::TransactionRecord& record, common::OutputValue::Map& out) const;

 private:
  struct ResolvedPair {
    std::size_t index;  // field index in the record
    const std::string* key;
  };
  // Where a default goes: the index and key of the name or title pair.
  struct DefaultSlot {
    std::size_t index = 0;
    const std::string* key = nullptr;
    std::string_view text;
  };

  const DefaultSlot* default_for(std::size_t index) const;

  std::vector<ResolvedPair> header_;
  std::string entries_key_;
  std::vector<ResolvedPair> transaction_;
  DefaultSlot name_default_;
  DefaultSlot title_default_;
};

// Maps every record of `data` and hands the statements to `sink` in order.
void map_statements(const std::vector<reader::StatementRecord>& data, const StatementMapper& mapper,
                    common::StatementSink& sink);

}  // namespace mapping
