#ifndef _WIN32

#include "common/system/console.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>

#include "common/system/native_file.h"

namespace common {

void report_write_failures() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);  // write() then fails with EFBIG, "File too large"
}

int console_columns() {
  struct winsize size {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

std::vector<std::string> command_line_arguments(int argc, char** argv) {
  return detail::arguments_from_argv(argc, argv);
}

ConsoleFacts console_facts() { return {}; }

void wait_for_enter() {}  // no start here has a console of its own (console_facts)

namespace detail {

std::error_code write_all(ConsoleStream stream, std::string_view text) {
  const int fd = stream == ConsoleStream::out ? STDOUT_FILENO : STDERR_FILENO;
  return native::write_all(fd, text.data(), text.size());
}

}  // namespace detail
}  // namespace common

#endif
