#include "common/text/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace common {
namespace {

std::string number_text(double value) {
  char text[kNumberTextRoom];
  return std::string(text, write_number_text(text, value));
}

struct NumberCase {
  double value;
  const char* text;
};

const NumberCase kNumberCases[] = {
    // Positional: zero and first significant digit from 10^-4 to 10^15.
    {0.0, "0.0"},
    {15.0, "15.0"},
    {100.0, "100.0"},
    {0.5, "0.5"},
    {1234.5, "1234.5"},
    {1234.56, "1234.56"},
    {250.5, "250.5"},
    {0.0001, "0.0001"},
    {0.00012345, "0.00012345"},
    {0.1 + 0.2, "0.30000000000000004"},
    {1000000000000000.0, "1000000000000000.0"},
    {9999999999999998.0, "9999999999999998.0"},
    {123456789012345.67, "123456789012345.67"},
    // Scientific: below 10^-4 and from 10^16 on, exponent of at least two digits.
    {1e-05, "1e-05"},
    {1.5e-05, "1.5e-05"},
    {9.9999e-05, "9.9999e-05"},
    {1e+16, "1e+16"},
    {1.5e+20, "1.5e+20"},
    {1.2345678901234567e+19, "1.2345678901234567e+19"},
    {12345678901234567890.0, "1.2345678901234567e+19"},
    {1e+100, "1e+100"},
    {5e-324, "5e-324"},
    {2.2250738585072014e-308, "2.2250738585072014e-308"},
    {1.7976931348623157e+308, "1.7976931348623157e+308"},
    // Negative numbers (debit balances) and negative zero.
    {-1234.56, "-1234.56"},
    {-15.0, "-15.0"},
    {-0.0001, "-0.0001"},
    {-1e+16, "-1e+16"},
    {-0.0, "-0.0"},
};

TEST(NumberTextTest, LaysOutShortestDigits) {
  for (const auto& c : kNumberCases) {
    EXPECT_EQ(c.text, number_text(c.value)) << "value " << c.text;
  }
}

TEST(NumberTextTest, WritesWhereItIsToldAndNoFurther) {
  char text[kNumberTextRoom + 2];
  std::memset(text, '#', sizeof text);
  char* end = write_number_text(text + 1, -2.2250738585072014e-308);
  EXPECT_EQ("#-2.2250738585072014e-308", std::string(text, end));
  EXPECT_LE(end, text + 1 + kNumberTextRoom);
  EXPECT_EQ('#', text[kNumberTextRoom + 1]);
}

// A value that is not finite has no number text: nothing is written.
TEST(NumberTextTest, RefusesValuesThatAreNotFinite) {
  for (const double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()}) {
    char text[kNumberTextRoom];
    std::memset(text, '#', sizeof text);
    EXPECT_THROW(write_number_text(text, value), std::domain_error) << value;
    EXPECT_EQ(std::string(kNumberTextRoom, '#'), std::string(text, sizeof text));
  }
}

// Every finite double reads back exactly from its text, and the text follows
// the layout for its exponent. The values are spread over the whole range by
// walking bit patterns with a fixed generator.
TEST(NumberTextTest, ReadsBackAsTheSameDouble) {
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  for (int i = 0; i < 20000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    double value;
    std::memcpy(&value, &state, sizeof value);
    if (!std::isfinite(value)) continue;
    const std::string text = number_text(value);
    EXPECT_EQ(value, std::strtod(text.c_str(), nullptr)) << text;
    const double magnitude = std::fabs(value);
    const bool positional = magnitude == 0.0 || (magnitude >= 1e-4 && magnitude < 1e16);
    EXPECT_EQ(positional, text.find('e') == std::string::npos) << text;
    if (positional) {
      EXPECT_NE(std::string::npos, text.find('.')) << text;
    }
  }
}

// Amounts of whole hundredths take a shorter road; it must give the text of
// the general one, for amounts of every size and for the doubles right
// beside them, which are no such amounts.
TEST(NumberTextTest, HundredthsGiveTheTextOfTheGeneralSearch) {
  const auto general = [](double value) {
    char text[kNumberTextRoom];
    return std::string(text, detail::write_shortest_number_text(text, value));
  };
  std::uint64_t state = 0x2545F4914F6CDD1Du;
  for (int i = 0; i < 200000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    const std::uint64_t digits = 1 + state % 16;  // n of 1 to 16 digits
    std::uint64_t limit = 1;
    for (std::uint64_t d = 0; d < digits; ++d) limit *= 10;
    const double amount = static_cast<double>((state >> 8) % limit) / 100.0;
    for (const double value : {amount, std::nextafter(amount, 0.0), std::nextafter(amount, 1e300), -amount}) {
      ASSERT_EQ(general(value), number_text(value)) << general(value);
    }
  }
}

}  // namespace
}  // namespace common
