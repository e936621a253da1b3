// _parse_statement: one statement block into one StatementRecord.
//
// The block's tags are taken in order. "25" sets the account number (the
// value unchanged); a readable "60F" sets the opening balance, the statement
// date and the currency, a readable "62F" the closing balance (balance.h);
// each "61" opens a transaction (tag61.h), and each "86" after it replaces
// its four detail fields (tag86.h), wherever it stands up to the next "61".
// Later tags overwrite earlier ones; every other tag is passed over.
#pragma once

#include <string_view>

#include "reader/read_context.h"
#include "reader/records.h"

namespace reader {

// Throws AmountError (amount.h) when an amount cannot be converted; the
// error then knows where its tag line begins (AmountError::tag_line).
StatementRecord _parse_statement(std::string_view content, ReadContext& context);

}  // namespace reader
