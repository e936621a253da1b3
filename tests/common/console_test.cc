/*
 * Exercises console output by swapping the process's real stdout or stderr for a pipe or device,
 * then looking at what arrived or what was thrown. Redirect makes the swap for one scope, and
 * write_failure turns a thrown system error into a value that can be checked after the stream is
 * back. The remaining tests cover the column count, argument conversion and the decision to wait
 * for Enter.
 */
#include "common/system/console.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace common {
namespace {

// Points file descriptor `fd` at `target` for the test's lifetime.
class Redirect {
 public:
  Redirect(int fd, int target) : fd_(fd), saved_(::dup(fd)) {
    // Flushes stdio first, so text buffered before the swap still goes to the old target instead
    // of into the new one.
    std::fflush(nullptr);
    ::dup2(target, fd);
  }
  // Puts the saved descriptor back over fd_, which also closes the duplicate of the target held
  // there.
  ~Redirect() {
    ::dup2(saved_, fd_);
    ::close(saved_);
  }

 private:
  int fd_;
  int saved_;
};

std::string read_pipe(int fd) {
  std::string text;
  char buffer[256];
  // The loop ends at end of file, which a pipe reports only once every write end is closed;
  // callers must close theirs first or this blocks.
  ssize_t got;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
  return text;
}

// What write_console throws: the system's error and the message, or nothing
// when it writes everything.
struct Failure {
  // A default error_code is zero and tests false, which stands for success.
  std::error_code code;
  std::string what;
};

Failure write_failure(ConsoleStream stream, std::string_view text) {
  try {
    write_console(stream, text);
  } catch (const std::system_error& error) {
    return {error.code(), error.what()};
  }
  return {};
}

TEST(ConsoleTest, WritesUtf8BytesUnchanged) {
  for (const ConsoleStream stream : {ConsoleStream::out, ConsoleStream::err}) {
    int ends[2];
    ASSERT_EQ(0, ::pipe(ends));
    Failure failure;
    {
      Redirect redirect(stream == ConsoleStream::out ? STDOUT_FILENO : STDERR_FILENO, ends[1]);
      failure = write_failure(stream, "Przetworzono 2 wyciąg(ów).\n");
    }
    ::close(ends[1]);
    EXPECT_FALSE(failure.code) << failure.what;
    EXPECT_EQ("Przetworzono 2 wyciąg(ów).\n", read_pipe(ends[0]));
    ::close(ends[0]);
  }
}

// The message names the stream: the driver prints it after
// "Nieoczekiwany błąd: ".
TEST(ConsoleTest, ReportsAFailedWrite) {
  const int full = ::open("/dev/full", O_WRONLY);
  if (full < 0) GTEST_SKIP() << "no /dev/full";
  struct Case {
    ConsoleStream stream;
    int fd;
    std::string what;
  } cases[] = {
      {ConsoleStream::out, STDOUT_FILENO, "standard output: No space left on device"},
      {ConsoleStream::err, STDERR_FILENO, "standard error: No space left on device"},
  };
  for (const Case& c : cases) {
    // Declared outside the redirected scope so the expectations run after the stream is restored;
    // otherwise a failure report could go to the full device.
    Failure failure;
    {
      Redirect redirect(c.fd, full);
      failure = write_failure(c.stream, "Wynik zapisano do: out.json\n");
    }
    EXPECT_EQ(std::errc::no_space_on_device, failure.code);
    EXPECT_EQ(c.what, failure.what);
  }
  ::close(full);
}

TEST(ConsoleTest, ReportsABrokenPipe) {
  // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process, so this
  // must precede the write for an error to be seen.
  report_write_failures();
  int ends[2];
  ASSERT_EQ(0, ::pipe(ends));
  ::close(ends[0]);
  Failure failure;
  {
    Redirect redirect(STDOUT_FILENO, ends[1]);
    failure = write_failure(ConsoleStream::out, "x\n");
  }
  ::close(ends[1]);
  EXPECT_EQ(std::errc::broken_pipe, failure.code);
  EXPECT_EQ("standard output: Broken pipe", failure.what);
}

TEST(ConsoleTest, EightyColumnsWhenStdoutIsNoTerminal) {
  const int null = ::open("/dev/null", O_WRONLY);
  ASSERT_GE(null, 0);
  int columns = 0;
  {
    Redirect redirect(STDOUT_FILENO, null);
    columns = console_columns();
  }
  ::close(null);
  EXPECT_EQ(80, columns);
}

TEST(ConsoleTest, CommandLineKeepsTheProgramNameFirst) {
  char name[] = "mt940conv";
  char arg[] = "wyciąg.sta";
  char* argv[] = {name, arg, nullptr};
  EXPECT_EQ((std::vector<std::string>{"mt940conv", "wyciąg.sta"}), command_line_arguments(2, argv));
  // With a count of zero the result still has one element, an empty program name.
  char* none[] = {nullptr};
  EXPECT_EQ(std::vector<std::string>{""}, command_line_arguments(0, none));
}

// The program waits for Enter only when someone sits before a window that
// was made for it alone: a double-click in Explorer, or files dropped on it.
TEST(ConsoleTest, WaitsOnlyInAConsoleOfItsOwnThatItReadsFrom) {
  const struct {
    const char* start;
    ConsoleFacts facts;
    bool waits;
  } cases[] = {
      {"double-click in Explorer", {1, true}, true},
      {"typed in cmd or PowerShell", {2, true}, false},
      {"in a script that cmd runs", {3, true}, false},
      {"own console, input redirected", {1, false}, false},
      {"cmd with input redirected (a test under Wine)", {2, false}, false},
      {"no console (a service, POSIX)", {0, false}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.waits, started_in_own_console(c.facts)) << c.start;
  EXPECT_FALSE(started_in_own_console(console_facts()));  // no such console here
}

}  // namespace
}  // namespace common
