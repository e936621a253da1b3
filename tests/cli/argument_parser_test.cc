#include "cli/argument_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/help_layout.h"

namespace cli {
namespace {

// One line per parse: "help", "error: DESCRIPTION", or the values as
// "input|output|rejestr|format" with "-" for an option not given, and
// "|kodowanie" after them when --kodowanie is given.
std::string dump(const std::vector<std::string>& args) {
  const ParseResult result = command_line_parser().parse(args);
  switch (result.outcome) {
    case ParseResult::Outcome::help: return "help";
    case ParseResult::Outcome::error: return "error: " + result.error;
    case ParseResult::Outcome::values: break;
  }
  const CommandLine line = to_command_line(result);
  return line.input_file + "|" + line.output_file + "|" + line.rejestr.value_or("-") + "|" + line.format.value_or("-") +
         (line.kodowanie ? "|" + *line.kodowanie : "");
}

struct Case {
  std::vector<std::string> args;
  std::string expected;
};

void check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& arg : c.args) line += "[" + arg + "] ";
    EXPECT_EQ(c.expected, dump(c.args)) << line;
  }
}

TEST(ArgumentParserTest, PositionalsAndOptionsInAnyOrder) {
  check({
      {{"in", "out"}, "in|out|-|-"},
      {{"--format", "xml", "in", "out"}, "in|out|-|xml"},
      {{"in", "--rejestr", "R1", "out"}, "in|out|R1|-"},
      {{"in", "out", "--rejestr", "R1", "--format", "json"}, "in|out|R1|json"},
      {{"--rejestr", "R1", "in", "--format", "xml", "out"}, "in|out|R1|xml"},
      // The last of repeated options counts.
      {{"in", "out", "--format", "json", "--format", "xml"}, "in|out|-|xml"},
      // Any text is a register name, the empty one and one with spaces too.
      {{"in", "out", "--rejestr", ""}, "in|out||-"},
      {{"in", "out", "--rejestr", "Rejestr główny"}, "in|out|Rejestr główny|-"},
  });
}

TEST(ArgumentParserTest, EqualsSignAndPrefixes) {
  check({
      {{"in", "out", "--format=xml"}, "in|out|-|xml"},
      {{"in", "out", "--form", "xml"}, "in|out|-|xml"},
      {{"in", "out", "--f=json"}, "in|out|-|json"},
      {{"in", "out", "--rej=X"}, "in|out|X|-"},
      {{"in", "out", "--r", "X"}, "in|out|X|-"},
      {{"in", "out", "--rejestr="}, "in|out||-"},
      // Only the first "=" separates; the value may hold more.
      {{"in", "out", "--rejestr=a=b"}, "in|out|a=b|-"},
      // A value that looks like an option, given after "=".
      {{"in", "out", "--rejestr=--format"}, "in|out|--format|-"},
      {{"in", "out", "--rej=-h"}, "in|out|-h|-"},
      // "--" is a prefix of every long option: ambiguous before an "=".
      {{"in", "out", "--=x"}, "error: ambiguous option: --=x could match --help, --rejestr, --format"},
      // Prefixes do not work the other way round.
      {{"in", "out", "--formats", "xml"}, "error: unrecognized arguments: --formats xml"},
  });
}

// --kodowanie is an option like the others, but the synopsis, the help
// screen and the ambiguity message do not name it.
TEST(ArgumentParserTest, InputEncodingOption) {
  check({
      {{"in", "out", "--kodowanie", "cp852"}, "in|out|-|-|cp852"},
      {{"--kodowanie=iso-8859-2", "in", "out"}, "in|out|-|-|iso-8859-2"},
      {{"in", "--kod", "auto", "out", "--format", "xml"}, "in|out|-|xml|auto"},
      {{"in", "out", "--k=cp1250"}, "in|out|-|-|cp1250"},
      {{"in", "out", "--kodowanie", "utf-8"}, "in|out|-|-|utf-8"},
      {{"in", "out", "--kodowanie", "UTF-8"},
       "error: argument --kodowanie: invalid choice: 'UTF-8' (choose from 'utf-8', 'cp852', 'iso-8859-2', "
       "'cp1250', 'auto')"},
      {{"in", "out", "--kodowanie", "latin2"},
       "error: argument --kodowanie: invalid choice: 'latin2' (choose from 'utf-8', 'cp852', 'iso-8859-2', "
       "'cp1250', 'auto')"},
      {{"in", "out", "--kodowanie"}, "error: argument --kodowanie: expected one argument"},
  });
  const std::string help = format_help(command_line_parser().syntax(), "mt940conv", 78);
  EXPECT_EQ(std::string::npos, help.find("kodowanie")) << help;
}

TEST(ArgumentParserTest, WhatCountsAsAValue) {
  check({
      // "--" ends the options; later arguments are values, "--" included.
      {{"--", "-h", "out"}, "-h|out|-|-"},
      {{"in", "--", "--format"}, "in|--format|-|-"},
      {{"in", "--", "--"}, "in|--|-|-"},
      {{"in", "out", "--"}, "in|out|-|-"},
      {{"--format", "xml", "--", "in", "out"}, "in|out|-|xml"},
      // A "--" that no positional takes along is left over, as in argparse.
      {{"in", "out", "--format", "xml", "--"}, "error: unrecognized arguments: --"},
      {{"in", "out", "--", "more"}, "error: unrecognized arguments: more"},
      // "-" alone, the empty text, negative numbers and texts with a space.
      {{"-", ""}, "-||-|-"},
      {{"-5", "-.25"}, "-5|-.25|-|-"},
      {{"-٣", "out"}, "-٣|out|-|-"},  // an Arabic-Indic digit
      {{"-x y", "out"}, "-x y|out|-|-"},
      {{"--a b", "out"}, "--a b|out|-|-"},
      // Not numbers: unknown options.
      {{"in", "out", "-1.", "-x"}, "error: unrecognized arguments: -1. -x"},
  });
}

TEST(ArgumentParserTest, UsageErrors) {
  check({
      {{}, "error: the following arguments are required: input_file, output_file"},
      {{"in"}, "error: the following arguments are required: output_file"},
      {{"--format", "xml"}, "error: the following arguments are required: input_file, output_file"},
      {{"in", "out", "c"}, "error: unrecognized arguments: c"},
      {{"in", "out", "--bogus"}, "error: unrecognized arguments: --bogus"},
      // All leftovers, in command-line order.
      {{"-q", "in", "out", "c", "--bogus", "d"}, "error: unrecognized arguments: -q c --bogus d"},
      // An unknown option does not take the next argument as its value.
      {{"--bogus", "in", "out"}, "error: unrecognized arguments: --bogus"},
      // Missing positionals are reported before leftovers.
      {{"in", "--bogus"}, "error: the following arguments are required: output_file"},
      {{"in", "out", "--rejestr"}, "error: argument --rejestr: expected one argument"},
      {{"in", "out", "--rejestr", "--format", "xml"}, "error: argument --rejestr: expected one argument"},
      {{"in", "out", "--rejestr", "--", "x"}, "error: argument --rejestr: expected one argument"},
      {{"in", "out", "--format"}, "error: argument --format: expected one argument"},
      {{"in", "out", "--format", "XML"}, "error: argument --format: invalid choice: 'XML' (choose from 'json', 'xml')"},
      {{"in", "out", "--format", "Json"},
       "error: argument --format: invalid choice: 'Json' (choose from 'json', 'xml')"},
      {{"in", "out", "--format="}, "error: argument --format: invalid choice: '' (choose from 'json', 'xml')"},
      {{"in", "out", "--format", "it's"},
       "error: argument --format: invalid choice: \"it's\" (choose from 'json', 'xml')"},
      {{"in", "out", "--format=--"}, "error: argument --format: invalid choice: '--' (choose from 'json', 'xml')"},
      // The first faulty option from the left decides, before missing positionals.
      {{"--format", "XML", "--rejestr"}, "error: argument --format: invalid choice: 'XML' (choose from 'json', 'xml')"},
      {{"--rejestr", "--format", "XML"}, "error: argument --rejestr: expected one argument"},
      // An ambiguous option is found while reading the line, before the rest.
      {{"--rejestr", "--=x"}, "error: ambiguous option: --=x could match --help, --rejestr, --format"},
  });
}

TEST(ArgumentParserTest, HelpBeforeDoubleDashWinsOverEverything) {
  check({
      {{"-h"}, "help"},
      {{"--help"}, "help"},
      {{"--he"}, "help"},
      {{"in", "out", "-h"}, "help"},
      {{"--bogus", "-h"}, "help"},
      {{"in", "out", "c", "--help"}, "help"},
      {{"--format", "XML", "-h"}, "help"},
      {{"--rejestr", "-h"}, "help"},
      {{"--=x", "--help"}, "help"},
      {{"--help=x"}, "help"},
      {{"-hx"}, "help"},
      {{"-h", "--"}, "help"},
      // After "--" it is a value; after "=" too.
      {{"in", "--", "-h"}, "in|-h|-|-"},
      {{"in", "out", "--rejestr=--help"}, "in|out|--help|-"},
  });
}

TEST(ArgumentParserTest, ErrorTextStartsWithTheSynopsis) {
  EXPECT_EQ(
      "usage: mt940conv [-h] [--rejestr REJESTR] [--format {json,xml}]\n"
      "                 input_file output_file\n"
      "mt940conv: error: unrecognized arguments: c\n",
      format_error(command_line_parser().syntax(), "mt940conv", 78, "unrecognized arguments: c"));
}

// The parser follows its declarations, not this program's texts.
TEST(ArgumentParserTest, DeclarationsDriveParsingAndLayout) {
  const ArgumentParser parser({"Opis.", "Koniec %(prog)s.", {{"src", "Źródło", {}}, {"--dry-run", "Próba", {}}}});
  const ParseResult parsed = parser.parse({"--dry=1", "a"});
  ASSERT_EQ(ParseResult::Outcome::values, parsed.outcome);
  EXPECT_EQ("a", parsed.values[0].value_or("?"));
  EXPECT_EQ("1", parsed.values[1].value_or("?"));
  EXPECT_EQ(
      "usage: tool [-h] [--dry-run DRY_RUN] src\n"
      "\n"
      "Opis.\n"
      "\n"
      "positional arguments:\n"
      "  src                Źródło\n"
      "\n"
      "options:\n"
      "  -h, --help         show this help message and exit\n"
      "  --dry-run DRY_RUN  Próba\n"
      "\n"
      "Koniec tool.\n",
      format_help(parser.syntax(), "tool", 78));
}

}  // namespace
}  // namespace cli
