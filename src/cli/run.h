// The program's run: command line, conversion, console lines, exit status.
#pragma once

#include "cli/command_line.h"

namespace cli {

// Runs mt940conv with the process's command line and returns its exit status:
//   0  the output file is written and both success lines printed, or the
//      help screen was shown;
//   1  the input file is missing, unreadable or not UTF-8, or holds no
//      statement;
//   2  a usage error of the command line, or any other failure
// (failure.h).
// Help and usage errors are decided before any file is opened.
int run(int argc, char** argv);

// Converts the input file of `command_line` into its output file and prints
// the result lines, or the failure's line on standard error; returns the exit
// status as above. Catches every failure.
int convert(const CommandLine& command_line);

}  // namespace cli
