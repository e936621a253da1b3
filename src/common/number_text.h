// Number text: how every amount and balance is written in both output formats.
//
// The digits are the shortest decimal string that reads back as the same
// double (the nearest one among equally short strings). With e the power of
// ten of the first significant digit, zero and every e from -4 to 15 are
// written positionally with at least one decimal ("0.0", "0.0001", "15.0",
// "1000000000000000.0"); other numbers as d[.ddd]e±XX ("1e-05", "1.5e+20",
// "1.2345678901234567e+19"). Negative numbers get a leading "-". Infinity and
// not-a-number have no number text; the exporters write their own words.
#pragma once

#include <string>

namespace common {

// Appends the number text of the finite `value` to `out`.
void append_number_text(std::string& out, double value);

std::string number_text(double value);

}  // namespace common
