// _parse_date: the file's six-digit YYMMDD as the date text YYYY-MM-DD.
#pragma once

#include <string>
#include <string_view>

namespace reader {

// Given six characters whose first two are decimal digits (of any script),
// makes `out` the year in four ASCII digits (2000 + YY for YY up to 50,
// 1900 + YY after), "-", the month and "-", the day, month and day copied as
// they stand without any range test: "240131" gives "2024-01-31", "510101"
// gives "1951-01-01". Any other text is copied unchanged.
void _parse_date(std::string_view date_str, std::string& out);

}  // namespace reader
