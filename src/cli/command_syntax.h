// What a command line admits, as the parser builds it from its declarations:
// every argument with the ways it is written and its help text, and the
// texts around them on the help screen. The parser reads the command line by
// it; the help layout (help_layout.h) shows it. Read-only once built.
#pragma once

#include <string>
#include <vector>

namespace cli {

// One argument that the parser knows: a declared one, or the help option
// that the parser adds itself.
struct KnownArgument {
  std::vector<std::string> flags;  // "-h", "--help"; empty for a positional
  std::string metavar;             // its value as shown: "input_file", "REJESTR", "{json,xml}"
  std::string help;
  std::vector<std::string> choices;  // an option's admitted values; empty admits any
  bool takes_value = true;           // false only for the help option
  bool hidden = false;               // left off the synopsis and the help screen
  int declared = -1;                 // index in the declaration, -1 for the help option

  bool is_positional() const { return flags.empty(); }
};

struct CommandSyntax {
  // Shown before and after the arguments on the help screen; "%(prog)s" in
  // them stands for the program name.
  std::string description;
  std::string epilog;
  std::vector<KnownArgument> arguments;  // the help option first, then the declared arguments in order
};

}  // namespace cli
