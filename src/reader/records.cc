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

namespace {

// Where each transaction field lives: its slot among the held fields, or
// among the rare ones when kRare is set.
constexpr std::size_t kRare = 0x100;
constexpr std::array<std::size_t, kTxFieldCount> kSlots = {
    0, 1, 2, 3, 4, 5,   // operation_date .. counterparty_account
    kRare | 0,          // virtual_account
    kRare | 1,          // counterparty_address
    6, 7, 8,            // bank_operation_code, operation_id, bank_reference
    kRare | 2,          // xl_counterparty_acronym
    kRare | 3,          // xl_operation_code
    kRare | 4,          // xl_gidtype
};

const Field kAbsent = Field::absent();

}  // namespace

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

Field& TransactionRecord::at(std::size_t index) {
  const std::size_t slot = kSlots.at(index);
  if (!(slot & kRare)) return held_[slot];
  if (!rare_) {
    rare_ = std::make_unique<RareFields>();
    rare_->fill(Field::absent());
  }
  return (*rare_)[slot & ~kRare];
}

const Field& TransactionRecord::at(std::size_t index) const {
  const std::size_t slot = kSlots.at(index);
  if (!(slot & kRare)) return held_[slot];
  return rare_ ? (*rare_)[slot & ~kRare] : kAbsent;
}

Field TransactionRecord::field(std::string_view name) const {
  const auto index = tx_field_index(name);
  return index ? at(*index) : Field::missing();
}

StatementRecord::StatementRecord() { fields_.fill(Field::missing()); }

Field StatementRecord::field(std::string_view name) const {
  const auto index = st_field_index(name);
  return index ? fields_[*index] : Field::missing();
}

std::optional<std::size_t> tx_field_index(std::string_view name) { return index_of(TX_FIELD_NAMES, name); }
std::optional<std::size_t> st_field_index(std::string_view name) { return index_of(ST_FIELD_NAMES, name); }

}  // namespace reader
