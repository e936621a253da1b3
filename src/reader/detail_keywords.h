// _parse_86: reading a normalised detail text (detail_text.h) by position
// and by keywords:
// - a leading code: the text begins with three decimal digits and a space
//   ("^\s*(\d{3})\s+(.*)$"); the keywords are searched in what follows;
// - the title: "tyt:" or "tyt.:" ("tyt\.?:\s*([^;]+)"), up to the next ";";
//   without it, the text before the first ";";
// - the counterparty name: "dla:" ("dla:\s*([^;]+)"), up to the next ";";
// - the counterparty account: "na rach:" or "na rach.:" ("na rach\.?:\s*(\d+)"),
//   the unbroken run of decimal digits after it.
// Keywords match in either ASCII case, also at the end of a longer word; the
// three searches are independent, and each takes the first occurrence that
// counts (a title or name needs at least one character before the next ";"
// or the end, an account a digit after the colon and at most one space).
#pragma once

#include <optional>
#include <string_view>

#include "common/text/plain_text.h"

namespace reader {

// The fields that one detail text gives its transaction; each replaces what
// the transaction held, no value included.
struct TransactionDetails {
  std::optional<std::string_view> title;  // always a text, possibly empty
  std::optional<std::string_view> counterparty_name;
  std::optional<common::PlainText> counterparty_account;  // decimal digits
  std::optional<common::PlainText> bank_operation_code;   // the three digits of the leading code
};

// Reads `text`, a normalised detail text (it holds no line feed); the texts
// of the result view into it.
TransactionDetails _parse_86(std::string_view text);

}  // namespace reader
