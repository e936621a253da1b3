#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "reader/amount.h"
#include "reader/balance.h"
#include "reader/date.h"
#include "record_dump.h"

namespace reader {
namespace {

std::string show(const std::optional<BalanceInfo>& balance) {
  if (!balance) return "none";
  std::string date;
  _parse_date(balance->date, date);
  return date + " " + balance->currency + " " + testing::dump_number(balance->amount);
}

TEST(BalanceTest, ReadsTheBalanceLayout) {
  const struct {
    std::string value, expected;
  } cases[] = {
      {"C240131PLN1234,56", "2024-01-31 PLN 1234.56"},
      {"C240131PLN1500,00", "2024-01-31 PLN 1500"},
      {"C240201EUR10,00", "2024-02-01 EUR 10"},
      // A debit balance is negative (an overdrawn account).
      {"D240131PLN1234,56", "2024-01-31 PLN -1234.56"},
      {"D121004EUR000000000012,00", "2012-10-04 EUR -12"},
      // Spaces and line feeds are removed before matching, anywhere.
      {" C 240131 PLN 1 234,56", "2024-01-31 PLN 1234.56"},
      {"C240131PLN1234,\n56", "2024-01-31 PLN 1234.56"},
      {"C24 01 31P L N1234,56\n", "2024-01-31 PLN 1234.56"},
      {"C240131PLN,5", "2024-01-31 PLN 0.5"},
      {"C240131PLN100.", "2024-01-31 PLN 100"},
      {"C\uFF12\uFF14\uFF10\uFF11\uFF13\uFF11PLN\uFF11\uFF10,\uFF15", "2024-\uFF10\uFF11-\uFF13\uFF11 PLN 10.5"},
      // Not the layout: no fields at all.
      {"C240131pln1234,56", "none"},
      {"C240131PLN1234\t,56", "none"},      // other white space stays
      {"C240131PLN1234,\u00A056", "none"},  // no-break space stays
      {"C240131PLN1234,56EUR", "none"},     // text after the amount
      {"C240131PLN1234,56\n-", "none"},     // a statement end left in the block
      {"C240131PLN1234,56\n-}", "none"},
      {"C240131PLN", "none"},  // no amount
      {"X240131PLN1,00", "none"},
      {"c240131PLN1,00", "none"},
      {"RC240131PLN1,00", "none"},
      {"C24013PLN1,00", "none"},    // five digits
      {"C2401311PLN1,00", "none"},  // seven digits
      {"C240131PL1,00", "none"},
      {"C240131P1N1,00", "none"},
      {"1C240131PLN1,00", "none"},
      {"", "none"},
      {"\n \n", "none"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, show(_parse_balance(c.value))) << c.value;
}

TEST(BalanceTest, DebitZeroIsPositiveZero) {
  const auto balance = _parse_balance("D240131PLN0,00");
  ASSERT_TRUE(balance);
  EXPECT_EQ(0.0, balance->amount);
  EXPECT_FALSE(std::signbit(balance->amount));
}

TEST(BalanceTest, MalformedAmountFailsTheRun) {
  for (const char* value : {"C240131PLN1.234,56", "D240131PLN1,234.56", "C240131PLN,", "C240131PLN1 ,00 ,"}) {
    EXPECT_THROW(_parse_balance(value), AmountError) << value;
  }
}

}  // namespace
}  // namespace reader
