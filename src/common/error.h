// The one error type for expected failures of a conversion: a missing,
// unreadable or undecodable input file, or a file without statements. The
// driver prints its message after "Błąd parsowania: " and ends with status 1.
// Every other failure is some other std::exception and ends with status 2.
#pragma once

#include <stdexcept>
#include <string>

namespace common {

class MT940ParserError : public std::runtime_error {
 public:
  explicit MT940ParserError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace common
