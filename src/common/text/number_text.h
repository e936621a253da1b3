// Number text: how every amount and balance is written in both output formats.
//
// The digits are the shortest decimal string that reads back as the same
// double (the nearest one among equally short strings). With e the power of
// ten of the first significant digit, zero and every e from -4 to 15 are
// written positionally with at least one decimal ("0.0", "0.0001", "15.0",
// "1000000000000000.0"); other numbers as d[.ddd]e±XX ("1e-05", "1.5e+20",
// "1.2345678901234567e+19"). Negative numbers get a leading "-", negative
// zero included ("-0.0"). Only finite numbers have a number text: the
// program refuses amounts beyond the largest double.
#pragma once

#include <cstddef>

namespace common {

// The most bytes that a number text takes: "-d.dddddddddddddddde-308".
inline constexpr std::size_t kNumberTextRoom = 32;

// Writes the number text of `value`, a finite number, at `out`, which has room for
// kNumberTextRoom bytes; returns the end of what it wrote. Throws
// std::domain_error, writing nothing, for a value that is not finite.
char* write_number_text(char* out, double value);

namespace detail {
// The same through the general search for the shortest digits, which
// write_number_text spares the amounts of whole hundredths.
char* write_shortest_number_text(char* out, double value);
}  // namespace detail

}  // namespace common
