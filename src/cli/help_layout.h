// The help screen, the usage synopsis and the usage-error text, laid out
// from what a parser admits (CommandSyntax) for a program name and a console
// width.
//
// The synopsis follows "usage: " and wraps when it is too long. The help
// screen then shows the description, the positionals and the options, one
// entry each with its help text, and the epilog. Help texts start in one
// column (at most 24) and wrap at spaces within the width. Texts are UTF-8;
// widths count characters. Description and epilog are printed as written,
// "%(prog)s" in them replaced by the program name.
#pragma once

#include <string>
#include <string_view>

#include "cli/command_syntax.h"

namespace cli {

// The texts for the program name `prog` and a console of `width` characters
// (its columns less 2). Each ends with a line feed.
std::string format_usage(const CommandSyntax& syntax, std::string_view prog, int width);
std::string format_help(const CommandSyntax& syntax, std::string_view prog, int width);
// The usage synopsis followed by "PROG: error: DESCRIPTION".
std::string format_error(const CommandSyntax& syntax, std::string_view prog, int width, std::string_view description);

}  // namespace cli
