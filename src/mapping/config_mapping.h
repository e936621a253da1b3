// CONFIG_MAPPING: the import format's name for every statement field
// (header) and transaction field (transaction), in the order of the output
// keys. Each pair names the record field itself (records.h), so a name that
// no record field has does not compile, and no list of names has to keep
// the order of another.
#pragma once

#include <array>
#include <string_view>

#include "reader/records.h"

namespace mapping {

// Written for a transaction whose counterparty name or title is absent or
// the empty text.
inline constexpr std::string_view COUNTERPARTY_NAME_DEFAULT = "N/A";
inline constexpr std::string_view TITLE_DEFAULT = "Brak tytułu";

// A record field and its output key.
template <class Field>
struct MappingPair {
  Field field;
  std::string_view key;
};

struct MappingTable {
  std::array<MappingPair<reader::StatementField>, 6> header;
  std::array<MappingPair<reader::TransactionField>, 14> transaction;
};

inline constexpr MappingTable CONFIG_MAPPING{
    .header = {{
        {reader::StatementField::account_number, "acctId"},
        {reader::StatementField::entries, "ntry"},
        {reader::StatementField::statement_date, "date"},
        {reader::StatementField::opening_balance, "openBal"},
        {reader::StatementField::closing_balance, "closeBal"},
        {reader::StatementField::currency, "currency"},
    }},
    .transaction = {{
        {reader::TransactionField::operation_date, "date"},
        {reader::TransactionField::operation_side, "sd"},
        {reader::TransactionField::amount, "amt"},
        {reader::TransactionField::counterparty_name, "name"},
        {reader::TransactionField::title, "ustrd"},
        {reader::TransactionField::counterparty_account, "acct"},
        {reader::TransactionField::virtual_account, "virtAcct"},
        {reader::TransactionField::counterparty_address, "addr"},
        {reader::TransactionField::bank_operation_code, "bnkCode"},
        {reader::TransactionField::operation_id, "endToEndId"},
        {reader::TransactionField::bank_reference, "instrId"},
        {reader::TransactionField::xl_counterparty_acronym, "xlAkronim"},
        {reader::TransactionField::xl_operation_code, "xlKodOperacji"},
        {reader::TransactionField::xl_gidtype, "xlGIDTyp"},
    }},
};

// Whether `test` holds for every output key of the table.
template <class Test>
constexpr bool every_key(Test test) {
  for (const auto& pair : CONFIG_MAPPING.header) {
    if (!test(pair.key)) return false;
  }
  for (const auto& pair : CONFIG_MAPPING.transaction) {
    if (!test(pair.key)) return false;
  }
  return true;
}

}  // namespace mapping
