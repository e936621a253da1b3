#include "reader/records.h"

namespace reader {
namespace {

template <std::size_t N>
std::optional<std::size_t> index_of(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return i;
  }
  return std::nullopt;
}

}  // namespace

TransactionRecord::TransactionRecord() {
  fields_.fill(Field::absent());
  (*this)[TxField::amount] = Field::of(0.0);
}

Field TransactionRecord::field(std::string_view name) const {
  const auto index = tx_field_index(name);
  return index ? fields_[*index] : Field::missing();
}

StatementRecord::StatementRecord() { fields_.fill(Field::missing()); }

Field StatementRecord::field(std::string_view name) const {
  const auto index = st_field_index(name);
  return index ? fields_[*index] : Field::missing();
}

std::optional<std::size_t> tx_field_index(std::string_view name) { return index_of(TX_FIELD_NAMES, name); }
std::optional<std::size_t> st_field_index(std::string_view name) { return index_of(ST_FIELD_NAMES, name); }

}  // namespace reader
