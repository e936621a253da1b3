// CONFIG_MAPPING: the import format's name for every statement field
// (HEADER) and transaction field (TRANSACTION), in the order of the output
// keys. It is fixed when the program is built: its internal names are
// resolved here, at compile time, into the fields of the reader's records,
// and a name that no record field has does not compile.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "reader/records.h"

namespace mapping {

// An internal field name and its output key.
struct MappingPair {
  std::string_view field;
  std::string_view key;
};

struct MappingTable {
  std::array<MappingPair, 6> header;
  std::array<MappingPair, 14> transaction;
};

inline constexpr MappingTable CONFIG_MAPPING{
    .header = {{
        {"account_number", "acctId"},
        {"entries", "ntry"},
        {"statement_date", "date"},
        {"opening_balance", "openBal"},
        {"closing_balance", "closeBal"},
        {"currency", "currency"},
    }},
    .transaction = {{
        {"operation_date", "date"},
        {"operation_side", "sd"},
        {"amount", "amt"},
        {"counterparty_name", "name"},
        {"title", "ustrd"},
        {"counterparty_account", "acct"},
        {"virtual_account", "virtAcct"},
        {"counterparty_address", "addr"},
        {"bank_operation_code", "bnkCode"},
        {"operation_id", "endToEndId"},
        {"bank_reference", "instrId"},
        {"xl_counterparty_acronym", "xlAkronim"},
        {"xl_operation_code", "xlKodOperacji"},
        {"xl_gidtype", "xlGIDTyp"},
    }},
};

// A pair of the table with its field resolved.
template <class Field>
struct ResolvedPair {
  Field field;
  std::string_view key;
};

namespace detail {

template <class Field, std::size_t Names, std::size_t Pairs>
constexpr std::array<ResolvedPair<Field>, Pairs> resolve(const std::array<MappingPair, Pairs>& section,
                                                         const std::array<std::string_view, Names>& names) {
  std::array<ResolvedPair<Field>, Pairs> resolved{};
  for (std::size_t pair = 0; pair < Pairs; ++pair) {
    std::size_t index = 0;
    while (index < Names && names[index] != section[pair].field) ++index;
    // Reached while compiling, this throw stops the build: no record has the field.
    if (index == Names) throw std::logic_error("no record field of this name");
    resolved[pair] = {static_cast<Field>(index), section[pair].key};
  }
  return resolved;
}

}  // namespace detail

inline constexpr auto kHeaderFields =
    detail::resolve<reader::StatementField>(CONFIG_MAPPING.header, reader::kStatementFieldNames);
inline constexpr auto kTransactionFields =
    detail::resolve<reader::TransactionField>(CONFIG_MAPPING.transaction, reader::kTransactionFieldNames);

// The key of a statement's transaction list: the one that HEADER gives `entries`.
inline constexpr std::string_view kEntriesKey = [] {
  for (const auto& pair : kHeaderFields) {
    if (pair.field == reader::StatementField::entries) return pair.key;
  }
  throw std::logic_error("HEADER names no key for entries");
}();

}  // namespace mapping
