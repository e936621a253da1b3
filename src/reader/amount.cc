#include "reader/amount.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

#include "common/text/char_class.h"
#include "common/text/utf8.h"

namespace reader {
namespace {

constexpr std::size_t kShownCharacters = 40;

// The amount as a message shows it: a run of millions of digits must not
// become a line of millions of characters.
std::string shown(std::string_view amount) {
  std::size_t end = 0;
  for (std::size_t characters = 0; end < amount.size() && characters < kShownCharacters; ++characters) {
    end += common::utf8_char_length(amount, end);
  }
  std::string text(amount.substr(0, end));
  if (end < amount.size()) text += "…";
  return text;
}

std::string describe(AmountError::Problem problem, const std::string& shown_amount) {
  const char* what = problem == AmountError::Problem::invalid ? "Nieprawidłowa kwota: '" : "Kwota poza zakresem: '";
  return what + shown_amount + "'";
}

[[noreturn]] void fail_invalid(std::string_view text) { throw AmountError(AmountError::Problem::invalid, text); }

[[noreturn]] void fail_out_of_range(std::string_view text) {
  throw AmountError(AmountError::Problem::out_of_range, text);
}

// Most amounts are at most 15 ASCII digits with one separator: a whole
// number below 2^53 divided by a power of ten that a double holds exactly.
// One division rounds that to the nearest double, as reading the decimal
// text does. Nothing for any other text, which the general road reads.
std::optional<double> convert_plain(std::string_view text) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (text.empty() || text.size() > 16) return std::nullopt;  // at most 15 digits and a separator
  std::uint64_t whole = 0;
  std::size_t separator = text.size();  // none
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
    if (digit < 10) {
      whole = whole * 10 + digit;
    } else if ((text[i] == ',' || text[i] == '.') && separator == text.size()) {
      separator = i;
    } else {
      return std::nullopt;
    }
  }
  const std::size_t digits = text.size() - (separator < text.size() ? 1 : 0);
  if (digits == 0 || digits > 15) return std::nullopt;
  const std::size_t decimals = separator < text.size() ? text.size() - separator - 1 : 0;
  return static_cast<double>(whole) / kPowersOfTen[decimals];
}

}  // namespace

AmountError::AmountError(Problem problem, std::string_view amount)
    : AmountError(describe(problem, shown(amount)), shown(amount), problem) {}

AmountError AmountError::at_line(std::size_t line) const {
  return AmountError(describe(problem_, shown_amount_) + " (wiersz " + std::to_string(line) + ")", shown_amount_,
                     problem_);
}

double convert_amount(std::string_view text) {
  if (const std::optional<double> plain = convert_plain(text)) return *plain;
  // Rewrite the amount as ASCII "digits[.digits]" and let from_chars do the
  // rounding: it gives the correctly rounded double for any length, which
  // summing digits in a double would not. Each character becomes at most one
  // byte, so the copy is never longer than the text; typical amounts fit the
  // stack buffer.
  char small[64];
  std::string large;
  char* ascii = small;
  if (text.size() > sizeof small) {
    large.resize(text.size());
    ascii = large.data();
  }
  std::size_t length = 0;
  bool has_separator = false, has_digit = false, integer_part_nonzero = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const char c = text[pos];
    if (c == ',' || c == '.') {
      if (has_separator) fail_invalid(text);
      has_separator = true;
      ascii[length++] = '.';
      ++pos;
      continue;
    }
    const common::DigitMatch digit = common::match_digit(text, pos);
    if (digit.length == 0) fail_invalid(text);
    has_digit = true;
    if (digit.value != 0 && !has_separator) integer_part_nonzero = true;
    ascii[length++] = static_cast<char>('0' + digit.value);
    pos += digit.length;
  }
  if (!has_digit) fail_invalid(text);

  double value = 0.0;
  const auto [end, error] = std::from_chars(ascii, ascii + length, value, std::chars_format::fixed);
  if (error == std::errc::result_out_of_range) {
    // Too large or too small for a double. A number with a non-zero digit
    // before the separator is at least 1, so it cannot be too small.
    if (integer_part_nonzero) fail_out_of_range(text);
    return 0.0;
  }
  if (error != std::errc() || end != ascii + length) fail_invalid(text);
  if (std::isinf(value)) fail_out_of_range(text);
  return value;
}

}  // namespace reader
