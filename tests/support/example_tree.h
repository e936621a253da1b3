// The output tree of the two-statement example of the import format: a
// detailed transfer and a fee without details in the first statement, no
// transactions in the second.
#pragma once

#include <vector>

#include "output_value.h"

namespace testing_support {

inline std::vector<OutputValue> example_tree() {
  using Map = OutputValue::Map;
  using List = OutputValue::List;
  return {
      Map{{"acctId", "PL00111122223333444455556666"},
          {"date", "2024-03-15"},
          {"openBal", 1000.0},
          {"closeBal", 1235.5},
          {"currency", "PLN"},
          {"ntry", List{Map{{"date", "2024-03-15"},
                            {"sd", "C"},
                            {"amt", 250.5},
                            {"name", "Firma Przykładowa Sp. z o.o."},
                            {"ustrd", "Zapłata za FV 12/2024"},
                            {"acct", "12345678901234567890123456"},
                            {"bnkCode", "020"},
                            {"endToEndId", "NONREF"},
                            {"instrId", "REF0001"}},
                        Map{{"date", "2024-03-15"},
                            {"sd", "D"},
                            {"amt", 15.0},
                            {"name", "N/A"},
                            {"ustrd", "Brak tytułu"},
                            {"bnkCode", "NCHG"},
                            {"endToEndId", "NONREF"}}}}},
      Map{{"acctId", "PL00111122223333444455556666"},
          {"date", "2024-03-16"},
          {"openBal", 1235.5},
          {"closeBal", 1235.5},
          {"currency", "PLN"},
          {"ntry", List{}}},
  };
}

}  // namespace testing_support
