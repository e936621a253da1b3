// The reader's records: one StatementRecord for each statement of the file,
// holding its transactions as TransactionRecords. They are all that passes
// from the reader to the mapping, under the reader's internal field names
// (StatementField, TransactionField).
//
// The records refer to the text they were read from instead of holding
// copies. A statement's account number is a view into it. A transaction
// keeps its amount, the :61: line that gave it and the :86: text that gave
// its details; transaction_fields.h reads its other fields from them when
// they are written, so that millions of transactions take 32 bytes each. A
// date is the six characters YYMMDD of the file. A statement field without
// a value is missing, a transaction field without a value absent; the empty
// text is a value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "common/memory/text_store.h"
#include "reader/tag61.h"

namespace reader {

using common::TextRef;

// One booking: a :61: line and the details of the :86: texts after it.
struct TransactionRecord {
  double amount = 0.0;  // never negative; 0.0 for a line that fits no layout
  TextRef line;         // the :61: value's first line, trimmed, when it fits the layout
  TextRef details;      // its :86: texts joined with line feeds, if they gave details
  Tag61Places places;   // where the line's groups stand, so that it need not be matched again
};
static_assert(sizeof(TransactionRecord) == 32, "millions of transactions take 32 bytes each");

// A text of up to N bytes kept in the record itself, so that a record is
// copied as its bytes and takes no memory of its own. Made from a text that
// the reader matched, or from a literal.
template <std::size_t N>
class InlineText {
 public:
  // Throws std::logic_error for a text longer than N bytes, which no
  // match gives. Implicit, as the text it holds is.
  constexpr InlineText(std::string_view text) : size_(static_cast<unsigned char>(text.size())) {
    if (text.size() > N) throw std::logic_error("a text too long for its record");
    for (std::size_t i = 0; i < text.size(); ++i) bytes_[i] = text[i];
  }
  template <std::size_t M>
  constexpr InlineText(const char (&literal)[M]) : InlineText(std::string_view(literal, M - 1)) {}

  constexpr std::string_view view() const { return {bytes_, size_}; }

 private:
  char bytes_[N] = {};
  unsigned char size_;
};

// The date of a balance: six decimal digits of any script, of up to four
// bytes each. The currency: three ASCII capitals.
using DateDigits = InlineText<24>;
using CurrencyCode = InlineText<3>;

// One statement: its header fields and its transactions in file order.
struct StatementRecord {
  std::optional<std::string_view> account_number;  // :25: as it stands
  std::optional<DateDigits> statement_date;        // the six digits YYMMDD of :60F:
  std::optional<CurrencyCode> currency;            // from :60F:
  bool entries_read_again = false;                 // transactions past `entries` are read again (statement_stream.h)
  std::optional<double> opening_balance;           // :60F:, negative for a debit balance
  std::optional<double> closing_balance;           // :62F:, negative for a debit balance
  std::span<const TransactionRecord> entries;      // held by the StatementList
};
static_assert(std::is_trivially_copyable_v<StatementRecord> && sizeof(StatementRecord) <= 104,
              "statements are kept by the hundred thousand, and copied as their bytes");

// The internal field names, by which the mapping table names the fields.
enum class StatementField { account_number, entries, statement_date, opening_balance, closing_balance, currency };

enum class TransactionField {
  operation_date,
  operation_side,
  amount,
  counterparty_name,
  title,
  counterparty_account,
  virtual_account,
  counterparty_address,
  bank_operation_code,
  operation_id,
  bank_reference,
  xl_counterparty_acronym,
  xl_operation_code,
  xl_gidtype,
};

}  // namespace reader
