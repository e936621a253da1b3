/*
 * Turns a failed write into an exception that names the stream, and copies argv into owned
 * strings.
 */
#include "common/system/console.h"

#include <algorithm>

namespace common {

void write_console(ConsoleStream stream, std::string_view text) {
  if (const std::error_code error = detail::write_all(stream, text)) {
    throw std::system_error(error, stream == ConsoleStream::out ? "standard output" : "standard error");
  }
}

namespace detail {

std::vector<std::string> arguments_from_argv(int argc, char** argv) {
  // A negative argc counts as 0, which keeps the range valid.
  std::vector<std::string> arguments(argv, argv + std::max(argc, 0));
  if (arguments.empty()) arguments.emplace_back();
  return arguments;
}

}  // namespace detail
}  // namespace common
