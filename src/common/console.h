// The process's console: its command line, the width of its window, and
// writing text to standard output and standard error.
//
// Texts are UTF-8. On POSIX systems the bytes go out unchanged. On Windows a
// real console receives the text as UTF-16 (so Polish letters show whatever
// the console's code page), while a redirected stream receives the UTF-8
// bytes with each LF written as CR LF, as text-mode streams do there.
#pragma once

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace common {

enum class ConsoleStream { out, err };

// Writes all of `text` to the stream, unbuffered. Returns the failure of the
// operating system (for example "No space left on device" when standard
// output is /dev/full, or a broken pipe), or an empty error_code.
std::error_code write_console(ConsoleStream stream, std::string_view text);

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

}  // namespace common
