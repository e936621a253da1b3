// The one place where the failure of a run becomes its line on standard
// error and its exit status:
//   1  "Błąd parsowania: …": the input cannot be read
//      (reader::MT940ParserError: missing, unreadable, not UTF-8), or it
//      holds no statement;
//   2  "Nieoczekiwany błąd: …": every other failure, with the failure's own
//      description (an amount that cannot be read, an output file that
//      cannot be written, a text that XML cannot carry), or the program's
//      own Polish words where the failure has none for the user (memory
//      that cannot be had, a fault of the program itself).
#pragma once

#include <string>

namespace cli {

inline constexpr int kStatusInputUnreadable = 1;
inline constexpr int kStatusFailure = 2;

struct Failure {
  int status = kStatusFailure;
  std::string line;  // with its line end
};

// The failure that the exception being handled stands for; call it only
// inside a catch block.
Failure current_failure();

// The failure of an input that holds no statement.
Failure no_statements_failure();

}  // namespace cli
