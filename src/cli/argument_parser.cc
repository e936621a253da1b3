#include "cli/argument_parser.h"

#include <algorithm>
#include <utility>

#include "cli/quote.h"
#include "cli/text_wrap.h"
#include "common/char_class.h"

namespace cli {
namespace {

constexpr std::string_view kUsagePrefix = "usage: ";
constexpr int kIndent = 2;             // entries of the two sections
constexpr int kMaxHelpPosition = 24;   // column where help texts start, at most

int length_of(std::string_view text) { return static_cast<int>(text_length(text)); }

std::string spaces(int count) { return std::string(static_cast<std::size_t>(std::max(count, 0)), ' '); }

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += separator;
    joined += parts[i];
  }
  return joined;
}

// "-5", "-12", "-.5", "-1.25" (any Unicode decimal digits; a final line feed
// allowed, as "$" allows it): read as values, not as options, as long as no
// declared option looks like one.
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

// The substitution argparse makes in description and epilog.
std::string expand_prog(std::string text, std::string_view prog) {
  constexpr std::string_view kProg = "%(prog)s";
  for (std::size_t pos = text.find(kProg); pos != std::string::npos; pos = text.find(kProg, pos + prog.size())) {
    text.replace(pos, kProg.size(), prog);
  }
  return text;
}

// The last step of argparse's layout: runs of empty lines shrink to one, and
// the text loses its leading and trailing line feeds but for one at the end.
std::string finish(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 1);
  for (std::size_t pos = 0; pos < text.size();) {
    if (text[pos] != '\n') {
      out += text[pos++];
      continue;
    }
    std::size_t run = 0;
    while (pos < text.size() && text[pos] == '\n') ++run, ++pos;
    out.append(run >= 3 ? 2 : run, '\n');
  }
  const std::size_t first = out.find_first_not_of('\n');
  if (first == std::string::npos) return "\n";
  out.erase(0, first);
  out.erase(out.find_last_not_of('\n') + 1);
  out += '\n';
  return out;
}

}  // namespace

ArgumentParser::ArgumentParser(ParserDeclaration declaration) : declaration_(std::move(declaration)) {
  Action help;
  help.flags = {"-h", "--help"};
  help.help = "show this help message and exit";
  help.takes_value = false;
  actions_.push_back(std::move(help));
  for (std::size_t i = 0; i < declaration_.arguments.size(); ++i) {
    const Argument& argument = declaration_.arguments[i];
    Action action;
    action.help = argument.help;
    action.choices = argument.choices;
    action.argument = static_cast<int>(i);
    if (argument.name.starts_with('-')) {
      action.flags = {argument.name};
      has_negative_number_options_ = has_negative_number_options_ || looks_like_negative_number(argument.name);
      if (!argument.choices.empty()) {
        action.metavar = "{" + join(argument.choices, ",") + "}";
      } else {
        // The option's name without its dashes, in capitals.
        for (const char c : std::string_view(argument.name).substr(argument.name.find_first_not_of('-'))) {
          action.metavar += c == '-' ? '_' : (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        }
      }
    } else {
      action.metavar = argument.name;
    }
    actions_.push_back(std::move(action));
  }
}

std::vector<const ArgumentParser::Action*> ArgumentParser::positionals() const {
  std::vector<const Action*> result;
  for (const Action& action : actions_) {
    if (action.flags.empty()) result.push_back(&action);
  }
  return result;
}

// One argument as argparse's _parse_optional reads it: a value, a known
// option (exactly, before "=", or by an unambiguous prefix), or an unknown
// option.
ArgumentParser::Classified ArgumentParser::classify(const std::string& arg) const {
  Classified result;
  if (arg.empty() || arg[0] != '-') return result;
  auto exact = [this](std::string_view flag) {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
      const auto& flags = actions_[i].flags;
      if (std::find(flags.begin(), flags.end(), flag) != flags.end()) return static_cast<int>(i);
    }
    return -1;
  };
  result.is_option = true;
  if (const int action = exact(arg); action >= 0) {
    result.match.action = action;
    return result;
  }
  if (arg.size() == 1) return Classified{};  // "-" alone is a value
  const std::size_t equals = arg.find('=');
  if (equals != std::string::npos) {
    if (const int action = exact(std::string_view(arg).substr(0, equals)); action >= 0) {
      result.match = {action, arg.substr(equals + 1)};
      return result;
    }
  }

  // Options that the argument may abbreviate. A long option is only split at
  // "="; a single-dash option takes the rest of the argument as its value.
  std::vector<std::pair<OptionMatch, std::string>> candidates;
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    for (const std::string& flag : actions_[i].flags) {
      const int action = static_cast<int>(i);
      if (arg[1] == '-') {
        const std::string_view prefix = std::string_view(arg).substr(0, equals);
        if (flag.starts_with(prefix)) {
          std::optional<std::string> value;
          if (equals != std::string::npos) value = arg.substr(equals + 1);
          candidates.push_back({{action, value}, flag});
        }
      } else if (flag == std::string_view(arg).substr(0, 2)) {
        candidates.push_back({{action, arg.substr(2)}, flag});
      } else if (flag.starts_with(arg)) {
        candidates.push_back({{action, std::nullopt}, flag});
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

  // Read every argument first, as argparse does: 'O' an option, 'A' a value,
  // '-' the "--" that ends the options (everything after it is a value).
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
    if (classified.is_option && classified.ambiguity.empty() && classified.match.action >= 0 &&
        !actions_[static_cast<std::size_t>(classified.match.action)].takes_value) {
      help = true;
    }
  }
  if (help) {
    result.outcome = ParseResult::Outcome::help;
    return result;
  }
  if (!ambiguity.empty()) return fail(ambiguity);

  result.values.resize(declaration_.arguments.size());
  const std::vector<const Action*> waiting = positionals();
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
      result.values[static_cast<std::size_t>(waiting[next_positional++]->argument)] = args[pos++];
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
    if (match.action < 0) {
      extras.push_back(args[start]);
      return start + 1;
    }
    const Action& action = actions_[static_cast<std::size_t>(match.action)];
    std::string value;
    std::size_t next = start + 1;
    if (match.explicit_value) {
      value = *match.explicit_value;
    } else if (next < count && pattern[next] == 'A') {
      value = args[next++];
    } else {
      failure = "argument " + join(action.flags, "/") + ": expected one argument";
      return 0;
    }
    if (!action.choices.empty() && std::find(action.choices.begin(), action.choices.end(), value) == action.choices.end()) {
      std::vector<std::string> quoted;
      for (const std::string& choice : action.choices) quoted.push_back(quote(choice));
      failure = "argument " + join(action.flags, "/") + ": invalid choice: " + quote(value) + " (choose from " +
                join(quoted, ", ") + ")";
      return 0;
    }
    result.values[static_cast<std::size_t>(action.argument)] = std::move(value);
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
  for (const Action* action : waiting) {
    if (!result.values[static_cast<std::size_t>(action->argument)]) missing.push_back(action->metavar);
  }
  if (!missing.empty()) return fail("the following arguments are required: " + join(missing, ", "));
  if (!extras.empty()) return fail("unrecognized arguments: " + join(extras, " "));
  return result;
}

std::string ArgumentParser::usage_part(const Action& action) const {
  if (action.flags.empty()) return action.metavar;
  return "[" + action.flags.front() + (action.takes_value ? " " + action.metavar : "") + "]";
}

std::string ArgumentParser::invocation(const Action& action) const {
  if (action.flags.empty()) return action.metavar;
  std::vector<std::string> parts;
  for (const std::string& flag : action.flags) parts.push_back(action.takes_value ? flag + " " + action.metavar : flag);
  return join(parts, ", ");
}

// The synopsis after "usage: ", one text per line. When it does not fit, the
// options wrap under the first one and the positionals start a line of their
// own; a long program name gets a line of its own.
std::vector<std::string> ArgumentParser::usage_lines(std::string_view prog, int width) const {
  std::vector<std::string> option_parts, positional_parts;
  for (const Action& action : actions_) (action.flags.empty() ? positional_parts : option_parts).push_back(usage_part(action));
  std::vector<std::string> all_parts = option_parts;
  all_parts.insert(all_parts.end(), positional_parts.begin(), positional_parts.end());
  std::string usage(prog);
  if (!all_parts.empty()) usage += (usage.empty() ? "" : " ") + join(all_parts, " ");

  const int prefix_length = length_of(kUsagePrefix);
  if (prefix_length + length_of(usage) <= width) return {usage};

  // Fills lines of `indent` spaces and parts; the first line continues the
  // prefix when `after_prefix` is set (and then goes without the indent).
  auto fill = [width, prefix_length](const std::vector<std::string>& parts, int indent, bool after_prefix) {
    std::vector<std::string> lines, line;
    int line_length = (after_prefix ? prefix_length : indent) - 1;
    for (const std::string& part : parts) {
      if (line_length + 1 + length_of(part) > width && !line.empty()) {
        lines.push_back(spaces(indent) + join(line, " "));
        line.clear();
        line_length = indent - 1;
      }
      line.push_back(part);
      line_length += length_of(part) + 1;
    }
    if (!line.empty()) lines.push_back(spaces(indent) + join(line, " "));
    if (after_prefix && !lines.empty()) lines.front().erase(0, static_cast<std::size_t>(std::max(indent, 0)));
    return lines;
  };
  auto append = [](std::vector<std::string>& lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
  };

  const int prog_length = length_of(prog);
  std::vector<std::string> lines;
  std::vector<std::string> with_prog{std::string(prog)};
  if (4 * (prefix_length + prog_length) <= 3 * width) {  // a short name: the rest follows it
    const int indent = prefix_length + prog_length + 1;
    if (!option_parts.empty()) {
      append(with_prog, option_parts);
      lines = fill(with_prog, indent, true);
      append(lines, fill(positional_parts, indent, false));
    } else if (!positional_parts.empty()) {
      append(with_prog, positional_parts);
      lines = fill(with_prog, indent, true);
    } else {
      lines = with_prog;
    }
  } else {  // a long name stands alone, the rest under the prefix
    lines = fill(all_parts, prefix_length, false);
    if (lines.size() > 1) {
      lines = fill(option_parts, prefix_length, false);
      append(lines, fill(positional_parts, prefix_length, false));
    }
    lines.insert(lines.begin(), std::string(prog));
  }
  return lines;
}

std::string ArgumentParser::format_usage(std::string_view prog, int width) const {
  return finish(std::string(kUsagePrefix) + join(usage_lines(prog, width), "\n") + "\n\n");
}

std::string ArgumentParser::format_error(std::string_view prog, int width, std::string_view description) const {
  std::string text = format_usage(prog, width);
  text.append(prog).append(": error: ").append(description).append("\n");
  return text;
}

std::string ArgumentParser::format_action(const Action& action, int help_position, int width) const {
  const int help_width = std::max(width - help_position, 11);
  const int entry_width = help_position - kIndent - 2;
  const std::string entry = invocation(action);
  std::string text = spaces(kIndent) + entry;
  if (action.help.empty()) return text + "\n";
  int first_indent = 0;
  if (length_of(entry) <= entry_width) {
    text += spaces(entry_width - length_of(entry)) + "  ";
  } else {
    text += "\n";
    first_indent = help_position;
  }
  const std::vector<std::string> lines = wrap_text(action.help, help_width);
  if (lines.empty()) return text.ends_with('\n') ? text : text + "\n";  // a help text of spaces
  text += spaces(first_indent) + lines.front() + "\n";
  for (std::size_t i = 1; i < lines.size(); ++i) text += spaces(help_position) + lines[i] + "\n";
  return text;
}

std::string ArgumentParser::format_help(std::string_view prog, int width) const {
  int longest_entry = 0;
  for (const Action& action : actions_) longest_entry = std::max(longest_entry, length_of(invocation(action)) + kIndent);
  const int max_help_position = std::min(kMaxHelpPosition, std::max(width - 20, 2 * kIndent));
  const int help_position = std::min(longest_entry + 2, max_help_position);

  std::string text = std::string(kUsagePrefix) + join(usage_lines(prog, width), "\n") + "\n\n";
  if (!declaration_.description.empty()) text += expand_prog(declaration_.description, prog) + "\n\n";
  auto section = [&](std::string_view heading, bool positional) {
    std::string items;
    for (const Action& action : actions_) {
      if (action.flags.empty() == positional) items += format_action(action, help_position, width);
    }
    if (!items.empty()) text.append("\n").append(heading).append(":\n").append(items).append("\n");
  };
  section("positional arguments", true);
  section("options", false);
  if (!declaration_.epilog.empty()) text += expand_prog(declaration_.epilog, prog) + "\n\n";
  return finish(text);
}

}  // namespace cli
