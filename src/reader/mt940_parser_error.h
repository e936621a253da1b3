// MT940ParserError: the input cannot be read. The file is missing,
// unreadable or not valid UTF-8, or it holds no statement. The run then
// ends with status 1; every other failure ends it with status 2
// (cli/failure.h tells them apart).
#pragma once

#include <stdexcept>
#include <string>

namespace reader {

class MT940ParserError : public std::runtime_error {
 public:
  explicit MT940ParserError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace reader
