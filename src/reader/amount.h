// Amount conversion: the amount characters of a balance or a :61: line made
// into a double.
//
// The text is what the balance and statement-line layouts capture: decimal
// digits of any script (each counted with its value), commas and points. A
// comma or a point is the decimal separator; the part before or after it may
// be empty. The result is the double nearest to the exact decimal value, for
// any number of digits; a value too small for a double gives 0.0.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace reader {

// An amount that cannot be converted. It is deliberately not an
// MT940ParserError: a malformed amount is no expected failure and ends the
// run with the driver's catch-all. The description names the amount as it
// stood in the file, cut to its first 40 characters and "…" when longer,
// and, once the reader knows it, the line of the input where its tag
// begins: "Nieprawidłowa kwota: '1.000,50' (wiersz 14)".
class AmountError : public std::runtime_error {
 public:
  enum class Problem { invalid, out_of_range };

  AmountError(Problem problem, std::string_view amount);

  // The same failure, told with the line of the input file (from 1).
  AmountError at_line(std::size_t line) const;

 private:
  AmountError(const std::string& description, std::string shown_amount, Problem problem)
      : std::runtime_error(description), shown_amount_(std::move(shown_amount)), problem_(problem) {}

  std::string shown_amount_;
  Problem problem_;
};

// Throws AmountError: invalid when the text holds more than one separator,
// no digit or any other character ("Nieprawidłowa kwota: '<text>'"),
// out_of_range when its value rounds beyond the largest finite double
// ("Kwota poza zakresem: '<text>'").
double convert_amount(std::string_view text);

}  // namespace reader
