#include "cli/argument_parser.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "cli/join.h"
#include "cli/quote.h"
#include "common/text/ascii.h"
#include "common/text/char_class.h"

namespace cli {
namespace {

// "-5", "-12", "-.5", "-1.25" (any Unicode decimal digits, and one line feed
// may end it): read as values, not as options, as long as no declared option
// looks like one.
bool looks_like_negative_number(std::string_view arg) {
  if (arg.size() < 2 || arg[0] != '-') return false;
  std::string_view rest = arg.substr(1);
  if (rest.back() == '\n') rest.remove_suffix(1);
  auto skip_digits = [rest](std::size_t pos) {
    while (const std::size_t length = common::match_digit(rest, pos).length) pos += length;
    return pos;
  };
  const std::size_t integer_end = skip_digits(0);
  if (integer_end == rest.size()) return integer_end > 0;
  if (rest[integer_end] != '.') return false;
  const std::size_t fraction_end = skip_digits(integer_end + 1);
  return fraction_end == rest.size() && fraction_end > integer_end + 1;
}

// How an option's value is shown: its admitted values in braces, or else the
// option's name without its dashes, in capitals, "-" turned into "_".
std::string option_metavar(const Argument& argument) {
  if (!argument.choices.empty()) return "{" + join(argument.choices, ",") + "}";
  std::string metavar;
  for (const char c : std::string_view(argument.name).substr(argument.name.find_first_not_of('-'))) {
    metavar += c == '-' ? '_' : common::ascii_upper(c);
  }
  return metavar;
}

// A failed parse with the description that follows "PROG: error: ".
ParseResult failure(std::string description) {
  ParseResult result;
  result.outcome = ParseResult::Outcome::error;
  result.error = std::move(description);
  return result;
}

}  // namespace

ArgumentParser::ArgumentParser(ParserDeclaration declaration)
    : syntax_{std::move(declaration.description), std::move(declaration.epilog), {}},
      declared_count_(declaration.arguments.size()) {
  KnownArgument help;
  help.flags = {"-h", "--help"};
  help.help = "show this help message and exit";
  help.takes_value = false;
  syntax_.arguments.push_back(std::move(help));
  for (std::size_t i = 0; i < declaration.arguments.size(); ++i) {
    const Argument& argument = declaration.arguments[i];
    KnownArgument known;
    known.help = argument.help;
    known.choices = argument.choices;
    known.hidden = argument.hidden;
    known.declared = static_cast<int>(i);
    if (argument.name.starts_with('-')) {
      known.flags = {argument.name};
      known.metavar = option_metavar(argument);
      has_negative_number_options_ = has_negative_number_options_ || looks_like_negative_number(argument.name);
    } else {
      known.metavar = argument.name;
    }
    syntax_.arguments.push_back(std::move(known));
  }
}

std::vector<const KnownArgument*> ArgumentParser::positionals() const {
  std::vector<const KnownArgument*> result;
  for (const KnownArgument& known : syntax_.arguments) {
    if (known.is_positional()) result.push_back(&known);
  }
  return result;
}

// "ambiguous option: --=x could match --help, --rejestr, --format". A
// hidden option is ambiguous like any other, but not named: the message
// stays what it is without it.
std::string ArgumentParser::ambiguity(const std::string& arg, const std::vector<Candidate>& candidates) const {
  std::vector<std::string> flags;
  flags.reserve(candidates.size());
  for (const auto& [match, flag] : candidates) {
    if (!syntax_.arguments[static_cast<std::size_t>(match.argument)].hidden) flags.push_back(flag);
  }
  return "ambiguous option: " + arg + " could match " + join(flags, ", ");
}

// One argument as the parser reads it before assigning values: a value, a
// known option (exactly, before "=", or by an unambiguous prefix), or an
// unknown option.
ArgumentParser::Classified ArgumentParser::classify(const std::string& arg) const {
  Classified result;
  if (arg.empty() || arg[0] != '-') return result;
  auto exact = [this](std::string_view flag) {
    for (std::size_t i = 0; i < syntax_.arguments.size(); ++i) {
      const auto& flags = syntax_.arguments[i].flags;
      if (std::find(flags.begin(), flags.end(), flag) != flags.end()) return static_cast<int>(i);
    }
    return -1;
  };
  result.is_option = true;
  if (const int known = exact(arg); known >= 0) {
    result.match.argument = known;
    return result;
  }
  if (arg.size() == 1) return Classified{};  // "-" alone is a value
  const std::size_t equals = arg.find('=');
  if (equals != std::string::npos) {
    if (const int known = exact(std::string_view(arg).substr(0, equals)); known >= 0) {
      result.match = {known, arg.substr(equals + 1)};
      return result;
    }
  }

  // Options that the argument may abbreviate. A long option is only split at
  // "="; a single-dash option takes the rest of the argument as its value.
  std::vector<Candidate> candidates;
  for (std::size_t i = 0; i < syntax_.arguments.size(); ++i) {
    for (const std::string& flag : syntax_.arguments[i].flags) {
      const int known = static_cast<int>(i);
      if (arg[1] == '-') {
        const std::string_view prefix = std::string_view(arg).substr(0, equals);
        if (flag.starts_with(prefix)) {
          std::optional<std::string> value;
          if (equals != std::string::npos) value = arg.substr(equals + 1);
          candidates.push_back({{known, value}, flag});
        }
      } else if (flag == std::string_view(arg).substr(0, 2)) {
        candidates.push_back({{known, arg.substr(2)}, flag});
      } else if (flag.starts_with(arg)) {
        candidates.push_back({{known, std::nullopt}, flag});
      }
    }
  }
  if (candidates.size() > 1) {
    result.ambiguity = ambiguity(arg, candidates);
    return result;
  }
  if (candidates.size() == 1) {
    result.match = candidates.front().first;
    return result;
  }
  if (looks_like_negative_number(arg) && !has_negative_number_options_) return Classified{};
  if (arg.find(' ') != std::string::npos) return Classified{};
  return result;  // an unknown option
}

// The arguments as read before values are assigned: `pattern` holds 'O'
// for an option, 'A' for a value and '-' for the "--" that ends the options
// (everything after it is a value).
ArgumentParser::ReadArguments ArgumentParser::read(const std::vector<std::string>& args) const {
  ReadArguments read;
  read.options.resize(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--") {
      read.pattern += '-';
      read.pattern.append(args.size() - i - 1, 'A');
      break;
    }
    const Classified classified = classify(args[i]);
    read.pattern += classified.is_option ? 'O' : 'A';
    read.options[i] = classified.match;
    if (!classified.ambiguity.empty() && read.ambiguity.empty()) read.ambiguity = classified.ambiguity;
    if (classified.is_option && classified.ambiguity.empty() && classified.match.argument >= 0 &&
        !syntax_.arguments[static_cast<std::size_t>(classified.match.argument)].takes_value) {
      read.help = true;
    }
  }
  return read;
}

// Assigns the values of read arguments to the declared arguments, as
// argparse does: positionals and options alternately, each positional
// taking one value, each option its own.
class ArgumentParser::Assignment {
 public:
  Assignment(const ArgumentParser& parser, const std::vector<std::string>& args, const ReadArguments& read)
      : syntax_(parser.syntax_), args_(args), read_(read), waiting_(parser.positionals()) {
    values_.resize(parser.declared_count_);
  }

  // The values, or the failure's description.
  ParseResult run() {
    const std::string& pattern = read_.pattern;
    const std::size_t last_option = pattern.rfind('O');
    std::size_t start = 0;
    while (last_option != std::string::npos && start <= last_option) {
      const std::size_t next_option = pattern.find('O', start);
      if (start != next_option) {
        const std::size_t end = consume_positionals(start);
        if (end > start) {
          start = end;
          continue;
        }
      }
      if (pattern[start] != 'O') {
        extras_.insert(extras_.end(), args_.begin() + static_cast<std::ptrdiff_t>(start),
                       args_.begin() + static_cast<std::ptrdiff_t>(next_option));
        start = next_option;
      }
      start = consume_option(start);
      if (start == 0) return failure(failure_);
    }
    start = consume_positionals(start);
    extras_.insert(extras_.end(), args_.begin() + static_cast<std::ptrdiff_t>(start), args_.end());
    return finish();
  }

 private:
  // Gives the positionals still waiting one value each from the values that
  // start at `start`, as far as they reach before the next option; each may
  // take the "--" next to its value along. Returns where it stopped.
  std::size_t consume_positionals(std::size_t start) {
    const std::string& pattern = read_.pattern;
    const std::size_t count = args_.size();
    while (next_positional_ < waiting_.size()) {
      std::size_t pos = start;
      while (pos < count && pattern[pos] == '-') ++pos;
      if (pos == count || pattern[pos] != 'A') break;
      values_[static_cast<std::size_t>(waiting_[next_positional_++]->declared)] = args_[pos++];
      while (pos < count && pattern[pos] == '-') ++pos;
      start = pos;
    }
    return start;
  }

  // Takes the option at `start` with its value; returns where the next
  // argument starts, or 0 with `failure_` set.
  std::size_t consume_option(std::size_t start) {
    const OptionMatch& match = read_.options[start];
    if (match.argument < 0) {
      extras_.push_back(args_[start]);
      return start + 1;
    }
    const KnownArgument& option = syntax_.arguments[static_cast<std::size_t>(match.argument)];
    std::string value;
    std::size_t next = start + 1;
    if (match.explicit_value) {
      value = *match.explicit_value;
    } else if (next < args_.size() && read_.pattern[next] == 'A') {
      value = args_[next++];
    } else {
      failure_ = "argument " + join(option.flags, "/") + ": expected one argument";
      return 0;
    }
    if (!option.choices.empty() &&
        std::find(option.choices.begin(), option.choices.end(), value) == option.choices.end()) {
      std::vector<std::string> quoted;
      for (const std::string& choice : option.choices) quoted.push_back(quote(choice));
      failure_ = "argument " + join(option.flags, "/") + ": invalid choice: " + quote(value) + " (choose from " +
                 join(quoted, ", ") + ")";
      return 0;
    }
    values_[static_cast<std::size_t>(option.declared)] = std::move(value);
    return next;
  }

  // The values when every positional has one and nothing is left over.
  ParseResult finish() {
    std::vector<std::string> missing;
    for (const KnownArgument* positional : waiting_) {
      if (!values_[static_cast<std::size_t>(positional->declared)]) missing.push_back(positional->metavar);
    }
    if (!missing.empty()) return failure("the following arguments are required: " + join(missing, ", "));
    if (!extras_.empty()) return failure("unrecognized arguments: " + join(extras_, " "));
    ParseResult result;
    result.values = std::move(values_);
    return result;
  }

  const CommandSyntax& syntax_;
  const std::vector<std::string>& args_;
  const ReadArguments& read_;
  const std::vector<const KnownArgument*> waiting_;  // the positionals, in order
  std::size_t next_positional_ = 0;
  std::vector<std::optional<std::string>> values_;
  std::vector<std::string> extras_;
  std::string failure_;
};

ParseResult ArgumentParser::parse(const std::vector<std::string>& args) const {
  const ReadArguments read = this->read(args);
  if (read.help) {
    ParseResult result;
    result.outcome = ParseResult::Outcome::help;
    return result;
  }
  if (!read.ambiguity.empty()) return failure(read.ambiguity);
  return Assignment(*this, args, read).run();
}

}  // namespace cli
