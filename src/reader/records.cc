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

const Field TransactionRecord::kAbsent = Field::absent();

TransactionRecord::TransactionRecord() {
  held_.fill(Field::absent());
  (*this)[TxField::amount] = Field::of(0.0);
}

TransactionRecord::TransactionRecord(const TransactionRecord& other)
    : held_(other.held_), rare_(other.rare_ ? std::make_unique<RareFields>(*other.rare_) : nullptr) {}

TransactionRecord& TransactionRecord::operator=(const TransactionRecord& other) {
  if (this != &other) {
    held_ = other.held_;
    rare_ = other.rare_ ? std::make_unique<RareFields>(*other.rare_) : nullptr;
  }
  return *this;
}

Field& TransactionRecord::rare(std::size_t slot) {
  if (!rare_) {
    rare_ = std::make_unique<RareFields>();
    rare_->fill(Field::absent());
  }
  return (*rare_)[slot];
}

StatementRecord::StatementRecord() { fields_.fill(Field::missing()); }

std::optional<std::size_t> tx_field_index(std::string_view name) { return index_of(TX_FIELD_NAMES, name); }
std::optional<std::size_t> st_field_index(std::string_view name) { return index_of(ST_FIELD_NAMES, name); }

}  // namespace reader
