#include "reader/amount.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

#include "../support/repeated.h"
#include "reader/mt940_parser_error.h"

namespace reader {
namespace {

using testing_support::repeated;

// A malformed amount must not pass for an expected failure of the reader.
static_assert(std::is_base_of_v<std::runtime_error, AmountError>);
static_assert(!std::is_base_of_v<MT940ParserError, AmountError>);

// Decimal digits of m * 2^twos (twos >= 0) or of m * 5^-twos (twos < 0),
// computed exactly, for test inputs that lie on rounding boundaries.
std::string exact_digits(unsigned long long m, int twos) {
  std::string digits = std::to_string(m);  // most significant digit first
  const int factor = twos >= 0 ? 2 : 5;
  for (int i = 0; i < std::abs(twos); ++i) {
    int carry = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
      const int product = (*it - '0') * factor + carry;
      *it = static_cast<char>('0' + product % 10);
      carry = product / 10;
    }
    if (carry) digits.insert(digits.begin(), static_cast<char>('0' + carry));
  }
  return digits;
}

// 2^-exponent written positionally: "0," and the digits of 5^exponent
// shifted by `exponent` places.
std::string power_of_half(int exponent) {
  const std::string digits = exact_digits(1, -exponent);
  return "0," + std::string(static_cast<std::size_t>(exponent) - digits.size(), '0') + digits;
}

TEST(AmountTest, ConvertsBothSeparatorsAndEmptyParts) {
  const struct {
    std::string text;
    double value;
  } cases[] = {
      {"1234,56", 1234.56},
      {"1234.56", 1234.56},
      {"100,", 100.0},
      {",5", 0.5},
      {"0001234,5", 1234.5},
      {"0,00", 0.0},
      {"5", 5.0},
      {"000000000012,00", 12.0},
      {"0,01", 0.01},
      {"0.30000000000000004", 0.30000000000000004},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value, convert_amount(c.text)) << c.text;
}

TEST(AmountTest, CountsDigitsOfEveryScriptWithTheirValue) {
  const struct {
    std::string text;
    double value;
  } cases[] = {
      {"\uFF11\uFF12\uFF13\uFF14,\uFF15\uFF16", 1234.56},  // fullwidth
      {"\u0663,\u0665", 3.5},                              // Arabic-Indic
      {"1\u0968\u0969.4", 123.4},                          // Devanagari mixed with ASCII
      {"\U0001D7CF\U0001D7CE", 10.0},                      // mathematical bold digits
  };
  for (const auto& c : cases) EXPECT_EQ(c.value, convert_amount(c.text)) << c.text;
}

TEST(AmountTest, RoundsLongInputsToTheNearestDouble) {
  const std::string thousand_zeros(1000, '0');
  const struct {
    std::string text;
    double value;
  } cases[] = {
      {"123456789012345678901234567890", 123456789012345678901234567890.0},
      {thousand_zeros + "1,5", 1.5},
      {"0," + thousand_zeros + "1", 0.0},  // far below the smallest double
      {"0,1" + thousand_zeros, 0.1},
      // Halfway between two doubles: ties go to the even one.
      {"9007199254740993", 9007199254740992.0},
      {"9007199254740995", 9007199254740996.0},
      {"9007199254740993," + thousand_zeros, 9007199254740992.0},
      // A single digit far behind a halfway point decides the rounding.
      {"9007199254740993," + thousand_zeros + "1", 9007199254740994.0},
      {"9007199254740992," + thousand_zeros + "1", 9007199254740992.0},
      // The largest finite double, written out exactly.
      {exact_digits((1ULL << 53) - 1, 971), std::numeric_limits<double>::max()},
      // Just below the midpoint between the largest double and 2^1024.
      {exact_digits((1ULL << 54) - 1, 970).substr(0, 308) + "0", std::numeric_limits<double>::max()},
      // Subnormals: half of the smallest double ties to zero, a hair above it rounds up.
      {power_of_half(1074), std::numeric_limits<double>::denorm_min()},
      {power_of_half(1075), 0.0},
      {power_of_half(1075) + "1", std::numeric_limits<double>::denorm_min()},
      {power_of_half(1022), std::numeric_limits<double>::min()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value, convert_amount(c.text)) << c.text.substr(0, 60) << "... (" << c.text.size() << " chars)";
  }
}

// Amounts of up to 15 ASCII digits take a shorter road than longer ones; both
// must give the double nearest to the decimal value.
TEST(AmountTest, ShortAmountsRoundLikeLongOnes) {
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 100000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    std::string digits = std::to_string(state % 1000000000000000u);  // up to 15 digits
    const std::size_t point = (state >> 50) % (digits.size() + 1);
    const std::string text = digits.substr(0, point) + ((state >> 60) & 1 ? "," : ".") + digits.substr(point);
    const std::string ascii = digits.substr(0, point) + "." + digits.substr(point);
    ASSERT_EQ(std::strtod(ascii.c_str(), nullptr), convert_amount(text)) << text;
    ASSERT_EQ(std::strtod(digits.c_str(), nullptr), convert_amount(digits)) << digits;
  }
}

TEST(AmountTest, ZeroIsNeverNegative) {
  for (const char* text : {"0", "0,00", ",0", "0,",
                           "0,"
                           "0000000000000000000000000000000000000000000000"}) {
    const double value = convert_amount(text);
    EXPECT_EQ(0.0, value) << text;
    EXPECT_FALSE(std::signbit(value)) << text;
  }
  EXPECT_FALSE(std::signbit(convert_amount(power_of_half(1080))));
}

TEST(AmountTest, MalformedAmountsNameTheTextAsItStood) {
  const struct {
    std::string text, message;
  } cases[] = {
      {"1.000,50", "Nieprawidłowa kwota: '1.000,50'"},
      {"1,234.56", "Nieprawidłowa kwota: '1,234.56'"},
      {"100,00,", "Nieprawidłowa kwota: '100,00,'"},
      {",", "Nieprawidłowa kwota: ','"},
      {".", "Nieprawidłowa kwota: '.'"},
      {",.", "Nieprawidłowa kwota: ',.'"},
      {"", "Nieprawidłowa kwota: ''"},
      {"12a", "Nieprawidłowa kwota: '12a'"},
      {"\uFF11.\uFF10\uFF10\uFF10,\uFF15", "Nieprawidłowa kwota: '\uFF11.\uFF10\uFF10\uFF10,\uFF15'"},
      // Forty characters are shown whole, a longer amount by its first forty.
      {"1,2," + std::string(36, '0'), "Nieprawidłowa kwota: '1,2," + std::string(36, '0') + "'"},
      {"1,2," + std::string(37, '0'), "Nieprawidłowa kwota: '1,2," + std::string(36, '0') + "…'"},
      {repeated("\uFF11", 20) + ",," + repeated("\uFF12", 20),
       "Nieprawidłowa kwota: '" + repeated("\uFF11", 20) + ",," + repeated("\uFF12", 18) + "…'"},
  };
  for (const auto& c : cases) {
    try {
      convert_amount(c.text);
      ADD_FAILURE() << "no failure for " << c.text;
    } catch (const AmountError& error) {
      EXPECT_EQ(c.message, error.what());
    }
  }
}

TEST(AmountTest, AmountsBeyondTheLargestDoubleFail) {
  const std::string beyond[] = {
      "1" + std::string(309, '0'), "1" + std::string(400, '0') + ",5",
      exact_digits((1ULL << 54) - 1, 970),  // the midpoint ties to 2^1024, which is no double
  };
  for (const auto& text : beyond) {
    try {
      convert_amount(text);
      ADD_FAILURE() << "no failure for " << text.size() << " digits";
    } catch (const AmountError& error) {
      EXPECT_EQ("Kwota poza zakresem: '" + text.substr(0, 40) + "…'", error.what());
    }
  }
}

TEST(AmountTest, TheFailureCanNameItsLine) {
  const AmountError error(AmountError::Problem::invalid, "1.000,50");
  EXPECT_STREQ("Nieprawidłowa kwota: '1.000,50' (wiersz 14)", error.at_line(14).what());
  const AmountError beyond(AmountError::Problem::out_of_range, std::string(400, '9'));
  EXPECT_EQ("Kwota poza zakresem: '" + std::string(40, '9') + "…' (wiersz 3)", beyond.at_line(3).what());
}

}  // namespace
}  // namespace reader
