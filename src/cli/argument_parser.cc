#include "cli/argument_parser.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "cli/join.h"
#include "cli/quote.h"
#include "common/ascii.h"
#include "common/char_class.h"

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
  std::vector<std::pair<OptionMatch, std::string>> candidates;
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
    std::vector<std::string> flags;
    for (const auto& candidate : candidates) flags.push_back(candidate.second);
    result.ambiguity = "ambiguous option: " + arg + " could match " + join(flags, ", ");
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

ParseResult ArgumentParser::parse(const std::vector<std::string>& args) const {
  ParseResult result;
  auto fail = [&result](std::string description) {
    result.outcome = ParseResult::Outcome::error;
    result.values.clear();
    result.error = std::move(description);
    return result;
  };

  // Read every argument first: 'O' an option, 'A' a value, '-' the "--"
  // that ends the options (everything after it is a value).
  const std::size_t count = args.size();
  std::string pattern;
  std::vector<OptionMatch> options(count);
  std::string ambiguity;
  bool help = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (args[i] == "--") {
      pattern += '-';
      pattern.append(count - i - 1, 'A');
      break;
    }
    const Classified classified = classify(args[i]);
    pattern += classified.is_option ? 'O' : 'A';
    options[i] = classified.match;
    if (!classified.ambiguity.empty() && ambiguity.empty()) ambiguity = classified.ambiguity;
    if (classified.is_option && classified.ambiguity.empty() && classified.match.argument >= 0 &&
        !syntax_.arguments[static_cast<std::size_t>(classified.match.argument)].takes_value) {
      help = true;
    }
  }
  if (help) {
    result.outcome = ParseResult::Outcome::help;
    return result;
  }
  if (!ambiguity.empty()) return fail(ambiguity);

  result.values.resize(declared_count_);
  const std::vector<const KnownArgument*> waiting = positionals();
  std::size_t next_positional = 0;
  std::vector<std::string> extras;

  // Gives the positionals still waiting one value each from the values that
  // start at `start`, as far as they reach before the next option; each may
  // take the "--" next to its value along.
  auto consume_positionals = [&](std::size_t start) {
    while (next_positional < waiting.size()) {
      std::size_t pos = start;
      while (pos < count && pattern[pos] == '-') ++pos;
      if (pos == count || pattern[pos] != 'A') break;
      result.values[static_cast<std::size_t>(waiting[next_positional++]->declared)] = args[pos++];
      while (pos < count && pattern[pos] == '-') ++pos;
      start = pos;
    }
    return start;
  };

  std::string failure;
  // Takes the option at `start` with its value; returns where the next
  // argument starts, or 0 with `failure` set.
  auto consume_option = [&](std::size_t start) -> std::size_t {
    const OptionMatch& match = options[start];
    if (match.argument < 0) {
      extras.push_back(args[start]);
      return start + 1;
    }
    const KnownArgument& option = syntax_.arguments[static_cast<std::size_t>(match.argument)];
    std::string value;
    std::size_t next = start + 1;
    if (match.explicit_value) {
      value = *match.explicit_value;
    } else if (next < count && pattern[next] == 'A') {
      value = args[next++];
    } else {
      failure = "argument " + join(option.flags, "/") + ": expected one argument";
      return 0;
    }
    if (!option.choices.empty() &&
        std::find(option.choices.begin(), option.choices.end(), value) == option.choices.end()) {
      std::vector<std::string> quoted;
      for (const std::string& choice : option.choices) quoted.push_back(quote(choice));
      failure = "argument " + join(option.flags, "/") + ": invalid choice: " + quote(value) + " (choose from " +
                join(quoted, ", ") + ")";
      return 0;
    }
    result.values[static_cast<std::size_t>(option.declared)] = std::move(value);
    return next;
  };

  // Positionals and options alternately, up to the last option.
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
      extras.insert(extras.end(), args.begin() + static_cast<std::ptrdiff_t>(start),
                    args.begin() + static_cast<std::ptrdiff_t>(next_option));
      start = next_option;
    }
    start = consume_option(start);
    if (start == 0) return fail(failure);
  }
  start = consume_positionals(start);
  extras.insert(extras.end(), args.begin() + static_cast<std::ptrdiff_t>(start), args.end());

  std::vector<std::string> missing;
  for (const KnownArgument* positional : waiting) {
    if (!result.values[static_cast<std::size_t>(positional->declared)]) missing.push_back(positional->metavar);
  }
  if (!missing.empty()) return fail("the following arguments are required: " + join(missing, ", "));
  if (!extras.empty()) return fail("unrecognized arguments: " + join(extras, " "));
  return result;
}

}  // namespace cli
