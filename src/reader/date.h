// _parse_date: the file's six-digit YYMMDD as the date text YYYY-MM-DD.
#pragma once

#include <string_view>

#include "common/text_arena.h"

namespace reader {

// Given six characters whose first two are decimal digits (of any script),
// returns the year in four ASCII digits (2000 + YY for YY up to 50, 1900 + YY
// after), "-", the month and "-", the day, month and day copied as they stand
// without any range test: "240131" gives "2024-01-31", "510101" gives
// "1951-01-01". Any other text comes back unchanged. The result is stored in
// `arena`.
std::string_view _parse_date(std::string_view date_str, common::TextArena& arena);

}  // namespace reader
