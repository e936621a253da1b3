// The command line of mt940conv: its declarations and its parsed values.
//
//   mt940conv [-h] [--rejestr REJESTR] [--format {json,xml}] input_file output_file
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/argument_parser.h"

namespace cli {

struct CommandLine {
  std::string input_file;
  std::string output_file;
  std::optional<std::string> rejestr;  // read, but used by nothing yet
  std::optional<std::string> format;   // "json" or "xml" when given
  // The input file's encoding when given (reader::kInputEncodingNames). An
  // option beyond the synopsis: the help screen does not show it.
  std::optional<std::string> kodowanie;
};

// The program's parser: input_file, output_file, --rejestr, --format, with
// the description and the examples of its help screen, and --kodowanie,
// which the help screen leaves out. Built once.
const ArgumentParser& command_line_parser();

// The values of a parse whose outcome is ParseResult::Outcome::values.
CommandLine to_command_line(const ParseResult& parsed);

// The line that a usage error adds when the program was started from the
// desktop (common::started_in_own_console): where its users convert a
// statement without a console, and that the window waits for Enter.
inline constexpr std::string_view kDesktopStartHint =
    "Aby przekonwertować wyciąg bez wiersza poleceń, przeciągnij jego plik na konwertuj-do-json.cmd lub "
    "konwertuj-do-xml.cmd (opis w README.txt). Naciśnij Enter, aby zamknąć okno.\n";

// The program's name as started: the last component of `argv0`, after the
// last "/", and on Windows also after the last "\" (users there start
// C:\bin\mt940conv.exe).
std::string_view program_name(std::string_view argv0);

}  // namespace cli
