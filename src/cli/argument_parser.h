// ArgumentParser: the command-line parser of mt940conv. It follows the
// convention of Python's argparse (3.11) for the kinds of argument this
// program declares, so that users meet the help screen and the usage errors
// they know:
//   - positionals that take exactly one value, required;
//   - long options ("--name") that take exactly one value, optionally from a
//     fixed list of admitted values;
//   - the help option -h/--help, which the parser adds itself.
//
// A long option may be written "--name=value" and shortened to any prefix
// that names only one option; options may stand before, between and after
// the positionals; "--" ends the options. Two rules depart from the
// convention: the help option wins wherever it stands before "--", also over
// errors found earlier on the line, and a "--" after the first one is an
// ordinary value.
//
// The parser builds a CommandSyntax from its declarations; the help screen
// and the usage text are laid out from it by help_layout.h.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/command_syntax.h"

namespace cli {

// One declared argument.
struct Argument {
  std::string name;  // "input_file" for a positional, "--format" for an option
  std::string help;
  std::vector<std::string> choices;  // an option's admitted values; empty admits any
  bool hidden = false;               // left off the synopsis and the help screen, read all the same
};

struct ParserDeclaration {
  std::string description;
  std::string epilog;
  std::vector<Argument> arguments;  // in declaration order
};

struct ParseResult {
  enum class Outcome { values, help, error };
  Outcome outcome = Outcome::values;
  // For Outcome::values: the value of each declared argument, by its index
  // in ParserDeclaration::arguments; nothing for an option not given. When an
  // option is given more than once, the last value counts.
  std::vector<std::optional<std::string>> values;
  // For Outcome::error: the description that follows "PROG: error: ", e.g.
  // "the following arguments are required: input_file, output_file".
  std::string error;
};

class ArgumentParser {
 public:
  explicit ArgumentParser(ParserDeclaration declaration);

  // `args` are the command-line arguments after the program name. Never
  // throws on any input.
  ParseResult parse(const std::vector<std::string>& args) const;

  // What the parser admits, for the help screen and the usage text.
  const CommandSyntax& syntax() const { return syntax_; }

 private:
  // How one command-line argument reads before values are assigned.
  struct OptionMatch {
    int argument = -1;                          // index into syntax_.arguments, -1 for an unknown option
    std::optional<std::string> explicit_value;  // "--format=xml" gives "xml"
  };
  struct Classified {
    bool is_option = false;
    OptionMatch match;
    std::string ambiguity;  // the error when the prefix names several options
  };

  // Every argument read: the pattern of options and values, what each
  // option matches, the first ambiguity and whether help was asked for.
  struct ReadArguments {
    std::string pattern;
    std::vector<OptionMatch> options;
    std::string ambiguity;
    bool help = false;
  };
  class Assignment;
  // An option that an argument may abbreviate, with its flag.
  using Candidate = std::pair<OptionMatch, std::string>;

  Classified classify(const std::string& arg) const;
  std::string ambiguity(const std::string& arg, const std::vector<Candidate>& candidates) const;
  ReadArguments read(const std::vector<std::string>& args) const;
  std::vector<const KnownArgument*> positionals() const;

  CommandSyntax syntax_;
  std::size_t declared_count_ = 0;
  bool has_negative_number_options_ = false;
};

}  // namespace cli
