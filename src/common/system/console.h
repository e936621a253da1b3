// The process's console: its command line, the width of its window, and
// writing text to standard output and standard error.
//
// Texts are UTF-8. On POSIX systems the bytes go out unchanged. On Windows a
// real console receives the text as UTF-16 (so Polish letters show whatever
// the console's code page), while a redirected stream receives the UTF-8
// bytes with each LF written as CR LF, as text-mode streams do there.
//
// console_posix.cc and console_windows.cc hold what differs between the two
// systems, console.cc what they share.
#pragma once

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace common {

enum class ConsoleStream { out, err };

// Writes all of `text` to the stream, unbuffered. A failure of the operating
// system (for example "No space left on device" when standard output is
// /dev/full, or a broken pipe) throws std::system_error with the stream's
// name first: "standard output: No space left on device".
void write_console(ConsoleStream stream, std::string_view text);

// Makes a write to a closed pipe, and a write beyond the file-size limit
// (ulimit -f), fail with an error instead of ending the process with a
// signal, so that the failure can be reported like any other. Call once at
// start-up; it changes the process's signal dispositions.
void report_write_failures();

// Columns of the terminal that standard output shows, or 80 when standard
// output is no terminal or the terminal reports no size. Reads no
// environment variable.
int console_columns();

// The command line as UTF-8 texts, the program name first (an empty text
// when the system gives none). On Windows the wide command line is used, so
// that paths with letters outside the ANSI code page survive.
std::vector<std::string> command_line_arguments(int argc, char** argv);

// What a process can learn of the console it runs in: how many processes
// share it (0 when there is none, or the system does not tell), and whether
// standard input reads from it.
struct ConsoleFacts {
  unsigned processes = 0;
  bool input_is_console = false;
};

// Whether the process was started from the desktop (a double-click on the
// program, files dropped on it) rather than from a console, a script or
// another program: the console was made for it alone, and its standard
// input is that console, so someone sits before the window and it closes
// when the process ends. From cmd or PowerShell the console is shared with
// the shell; from a script or a caller that redirects input, standard input
// is no console.
constexpr bool started_in_own_console(ConsoleFacts facts) { return facts.processes == 1 && facts.input_is_console; }

// The facts of this process's console. POSIX systems have no such console:
// no processes.
ConsoleFacts console_facts();

// Waits until Enter is pressed in the console of standard input, or the
// input ends.
void wait_for_enter();

namespace detail {

// Writes all of `text` to the stream; returns the system's failure, or an
// empty error_code. One for each system.
std::error_code write_all(ConsoleStream stream, std::string_view text);

// The command line as the C runtime hands it to main(), the program name
// first (an empty text when argc is 0).
std::vector<std::string> arguments_from_argv(int argc, char** argv);

}  // namespace detail
}  // namespace common
