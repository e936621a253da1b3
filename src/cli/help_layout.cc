#include "cli/help_layout.h"

#include <algorithm>
#include <vector>

#include "cli/join.h"
#include "cli/text_wrap.h"

namespace cli {
namespace {

constexpr std::string_view kUsagePrefix = "usage: ";
constexpr int kIndent = 2;            // entries of the two sections
constexpr int kMaxHelpPosition = 24;  // column where help texts start, at most

int length_of(std::string_view text) { return static_cast<int>(text_length(text)); }

std::string spaces(int count) { return std::string(static_cast<std::size_t>(std::max(count, 0)), ' '); }

// Description and epilog with "%(prog)s" replaced by the program name.
std::string expand_prog(std::string text, std::string_view prog) {
  constexpr std::string_view kProg = "%(prog)s";
  for (std::size_t pos = text.find(kProg); pos != std::string::npos; pos = text.find(kProg, pos + prog.size())) {
    text.replace(pos, kProg.size(), prog);
  }
  return text;
}

// The last step of every layout: runs of empty lines shrink to one, and the
// text loses its leading and trailing line feeds but for one at the end.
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

// An argument in the synopsis: "input_file", "[-h]", "[--format {json,xml}]".
std::string usage_part(const KnownArgument& known) {
  if (known.is_positional()) return known.metavar;
  return "[" + known.flags.front() + (known.takes_value ? " " + known.metavar : "") + "]";
}

// An argument's entry on the help screen: "input_file", "-h, --help",
// "--rejestr REJESTR".
std::string invocation(const KnownArgument& known) {
  if (known.is_positional()) return known.metavar;
  std::vector<std::string> parts;
  for (const std::string& flag : known.flags) parts.push_back(known.takes_value ? flag + " " + known.metavar : flag);
  return join(parts, ", ");
}

// Fills lines of `indent` spaces and parts within `width`; the first line
// continues the prefix of `prefix_length` characters when `after_prefix` is
// set (and then goes without the indent).
std::vector<std::string> fill(const std::vector<std::string>& parts, int indent, bool after_prefix, int prefix_length,
                              int width) {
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
}

void append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
}

// The synopsis after "usage: ", one text per line. When it does not fit, the
// options wrap under the first one and the positionals start a line of their
// own; a long program name gets a line of its own.
std::vector<std::string> usage_lines(const CommandSyntax& syntax, std::string_view prog, int width) {
  std::vector<std::string> option_parts, positional_parts;
  for (const KnownArgument& known : syntax.arguments) {
    if (!known.hidden) (known.is_positional() ? positional_parts : option_parts).push_back(usage_part(known));
  }
  std::vector<std::string> all_parts = option_parts;
  append(all_parts, positional_parts);
  std::string usage(prog);
  if (!all_parts.empty()) {
    if (!usage.empty()) usage += ' ';
    usage += join(all_parts, " ");
  }

  const int prefix_length = length_of(kUsagePrefix);
  if (prefix_length + length_of(usage) <= width) return {usage};

  const int prog_length = length_of(prog);
  std::vector<std::string> lines;
  std::vector<std::string> with_prog{std::string(prog)};
  if (4 * (prefix_length + prog_length) <= 3 * width) {  // a short name: the rest follows it
    const int indent = prefix_length + prog_length + 1;
    if (!option_parts.empty()) {
      append(with_prog, option_parts);
      lines = fill(with_prog, indent, true, prefix_length, width);
      append(lines, fill(positional_parts, indent, false, prefix_length, width));
    } else if (!positional_parts.empty()) {
      append(with_prog, positional_parts);
      lines = fill(with_prog, indent, true, prefix_length, width);
    } else {
      lines = with_prog;
    }
  } else {  // a long name stands alone, the rest under the prefix
    lines = fill(all_parts, prefix_length, false, prefix_length, width);
    if (lines.size() > 1) {
      lines = fill(option_parts, prefix_length, false, prefix_length, width);
      append(lines, fill(positional_parts, prefix_length, false, prefix_length, width));
    }
    lines.insert(lines.begin(), std::string(prog));
  }
  return lines;
}

std::string usage_text(const CommandSyntax& syntax, std::string_view prog, int width) {
  return std::string(kUsagePrefix) + join(usage_lines(syntax, prog, width), "\n") + "\n\n";
}

// One entry of a section: the invocation, and its help text beside it, or
// below it when the invocation reaches into the help column.
std::string format_entry(const KnownArgument& known, int help_position, int width) {
  const int help_width = std::max(width - help_position, 11);
  const int entry_width = help_position - kIndent - 2;
  const std::string entry = invocation(known);
  std::string text = spaces(kIndent) + entry;
  if (known.help.empty()) return text + "\n";
  int first_indent = 0;
  if (length_of(entry) <= entry_width) {
    text += spaces(entry_width - length_of(entry)) + "  ";
  } else {
    text += "\n";
    first_indent = help_position;
  }
  const std::vector<std::string> lines = wrap_text(known.help, help_width);
  if (lines.empty()) return text.ends_with('\n') ? text : text + "\n";  // a help text of spaces
  text += spaces(first_indent) + lines.front() + "\n";
  for (std::size_t i = 1; i < lines.size(); ++i) text += spaces(help_position) + lines[i] + "\n";
  return text;
}

}  // namespace

std::string format_usage(const CommandSyntax& syntax, std::string_view prog, int width) {
  return finish(usage_text(syntax, prog, width));
}

std::string format_error(const CommandSyntax& syntax, std::string_view prog, int width, std::string_view description) {
  std::string text = format_usage(syntax, prog, width);
  text.append(prog).append(": error: ").append(description).append("\n");
  return text;
}

std::string format_help(const CommandSyntax& syntax, std::string_view prog, int width) {
  int longest_entry = 0;
  for (const KnownArgument& known : syntax.arguments) {
    if (!known.hidden) longest_entry = std::max(longest_entry, length_of(invocation(known)) + kIndent);
  }
  const int max_help_position = std::min(kMaxHelpPosition, std::max(width - 20, 2 * kIndent));
  const int help_position = std::min(longest_entry + 2, max_help_position);

  std::string text = usage_text(syntax, prog, width);
  if (!syntax.description.empty()) text += expand_prog(syntax.description, prog) + "\n\n";
  auto section = [&](std::string_view heading, bool positional) {
    std::string entries;
    for (const KnownArgument& known : syntax.arguments) {
      if (!known.hidden && known.is_positional() == positional) entries += format_entry(known, help_position, width);
    }
    if (!entries.empty()) text.append("\n").append(heading).append(":\n").append(entries).append("\n");
  };
  section("positional arguments", true);
  section("options", false);
  if (!syntax.epilog.empty()) text += expand_prog(syntax.epilog, prog) + "\n\n";
  return finish(text);
}

}  // namespace cli
