// Amount conversion: the amount characters of a balance or a :61: line made
// into a double.
//
// The text is what the balance and statement-line layouts capture: decimal
// digits of any script (each counted with its value), commas and points. A
// comma or a point is the decimal separator; the part before or after it may
// be empty. The result is the double nearest to the exact decimal value, for
// any number of digits; a value too small for a double gives 0.0.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace reader {

// An amount that cannot be converted. It is deliberately not an
// MT940ParserError: a malformed amount is no expected failure and ends the
// run with the driver's catch-all. what() names the amount as it stood in
// the file.
class AmountError : public std::runtime_error {
 public:
  explicit AmountError(const std::string& description) : std::runtime_error(description) {}
};

// Throws AmountError "Nieprawidłowa kwota: '<text>'" when the text holds more
// than one separator, no digit or any other character, and "Kwota poza
// zakresem: '<text>'" when its value rounds beyond the largest finite double.
double convert_amount(std::string_view text);

}  // namespace reader
