// ArgumentParser: a small command-line parser that behaves like Python's
// argparse (3.11) for the kinds of argument this program declares, so that
// users meet the help screen and the usage errors they know:
//   - positionals that take exactly one value, required;
//   - long options ("--name") that take exactly one value, optionally from a
//     fixed list of admitted values;
//   - the help option -h/--help, which the parser adds itself.
//
// Parsing follows argparse: a long option may be written "--name=value" and
// shortened to any prefix that names only one option; options may stand
// before, between and after the positionals; "--" ends the options. Unlike
// argparse, the help option wins wherever it stands before "--", also over
// errors found earlier on the line, and a "--" after the first one is an
// ordinary value (argparse drops it in some places).
//
// The help screen and the usage synopsis are laid out from the declarations
// like argparse's HelpFormatter: help texts start in one column (at most 24),
// wrap at spaces within the width, and the synopsis wraps when it is too
// long. Texts are UTF-8; widths count characters. Description and epilog are
// printed as written, "%(prog)s" in them replaced by the program name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// One declared argument.
struct Argument {
  std::string name;  // "input_file" for a positional, "--format" for an option
  std::string help;
  std::vector<std::string> choices;  // an option's admitted values; empty admits any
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

  // The texts that the program prints, for the program name `prog` and a
  // console of `width` characters (its columns less 2). Each ends with a
  // line feed.
  std::string format_usage(std::string_view prog, int width) const;
  std::string format_help(std::string_view prog, int width) const;
  // The usage synopsis followed by "PROG: error: DESCRIPTION".
  std::string format_error(std::string_view prog, int width, std::string_view description) const;

 private:
  struct Action {
    std::vector<std::string> flags;  // option strings; empty for a positional
    std::string metavar;             // "input_file", "REJESTR", "{json,xml}"
    std::string help;
    std::vector<std::string> choices;
    bool takes_value = true;  // false only for the help option
    int argument = -1;        // index in the declaration, -1 for the help option
  };

  // How one command-line argument reads before values are assigned.
  struct OptionMatch {
    int action = -1;  // index into actions_, -1 for an unknown option
    std::optional<std::string> explicit_value;  // "--format=xml" gives "xml"
  };
  struct Classified {
    bool is_option = false;
    OptionMatch match;
    std::string ambiguity;  // the error when the prefix names several options
  };

  Classified classify(const std::string& arg) const;
  std::vector<const Action*> positionals() const;
  std::vector<std::string> usage_lines(std::string_view prog, int width) const;
  std::string format_action(const Action& action, int help_position, int width) const;
  std::string invocation(const Action& action) const;
  std::string usage_part(const Action& action) const;

  ParserDeclaration declaration_;
  std::vector<Action> actions_;  // the help option first, then the declared arguments
  bool has_negative_number_options_ = false;
};

}  // namespace cli
