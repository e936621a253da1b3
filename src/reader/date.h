// _parse_date: the file's six-digit YYMMDD as the date text YYYY-MM-DD.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/text/plain_text.h"

namespace reader {

// The most bytes of the date text of six digits of up to four bytes each.
inline constexpr std::size_t kDateTextRoom = 22;

// Writes the date text of `six_digits`, six decimal digits of any script,
// at `out`, which has room for kDateTextRoom bytes; returns the end.
char* write_date_text(std::string_view six_digits, char* out);

// The same, as a plain text (common/text/plain_text.h), when `six_digits`
// are six decimal digits of any script; otherwise the empty text, and
// nothing is written.
common::PlainText write_plain_date_text(std::string_view six_digits, char* out);

// Given six characters whose first two are decimal digits (of any script),
// makes `out` the year in four ASCII digits (2000 + YY for YY up to 50,
// 1900 + YY after), "-", the month and "-", the day, month and day copied as
// they stand without any range test: "240131" gives "2024-01-31", "510101"
// gives "1951-01-01". Any other text is copied unchanged.
void _parse_date(std::string_view date_str, std::string& out);

}  // namespace reader
