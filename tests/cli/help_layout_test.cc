// The help screen and the usage synopsis at several console widths and for
// several program names, as argparse lays them out.
#include "cli/help_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/command_line.h"

namespace cli {
namespace {

// Both helpers take the syntax from command_line_parser(), the program's own declarations, so an
// option or help text changed there changes what these tests must expect.
std::string help(std::string_view prog, int width) { return format_help(command_line_parser().syntax(), prog, width); }
std::string usage(std::string_view prog, int width) {
  return format_usage(command_line_parser().syntax(), prog, width);
}

// The part that is the same at widths 78 and 118. The examples after it hold the program name, so
// each test adds its own. Help texts start at column 23: two for the indent, 19 for "--format
// {json,xml}", the longest entry, and two for the gap.
const std::string kSections =
    "\n"
    "Parser plików MT940 do formatu JSON/XML.\n"
    "\n"
    "positional arguments:\n"
    "  input_file           Plik wejściowy MT940 do parsowania\n"
    "  output_file          Ścieżka do pliku wyjściowego (JSON lub XML)\n"
    "\n"
    "options:\n"
    "  -h, --help           show this help message and exit\n"
    "  --rejestr REJESTR    Nazwa rejestru (opcjonalny)\n"
    "  --format {json,xml}  Format wyjściowy: json lub xml (domyślnie: json)\n"
    "\n"
    "Przykłady użycia:\n";

// argparse keeps two columns free, hence 78 for a console of 80. On one line the synopsis takes 86
// characters, so it wraps. Although input_file would still fit after the options, ending at 74,
// the positionals of a wrapped synopsis start a line of their own.
TEST(HelpLayoutTest, EightyColumns) {
  EXPECT_EQ(
      "usage: mt940conv [-h] [--rejestr REJESTR] [--format {json,xml}]\n"
      "                 input_file output_file\n" +
          kSections +
          "  mt940conv input.mt940 output.json\n"
          "  mt940conv input.mt940 output.xml --format xml\n"
          "  mt940conv input.mt940 output.json --rejestr REJESTR1 --format json\n",
      help("mt940conv", 78));
}

TEST(HelpLayoutTest, WideConsoleKeepsTheSynopsisOnOneLine) {
  EXPECT_EQ("usage: mt940conv [-h] [--rejestr REJESTR] [--format {json,xml}] input_file output_file\n" + kSections +
                "  mt940conv input.mt940 output.json\n"
                "  mt940conv input.mt940 output.xml --format xml\n"
                "  mt940conv input.mt940 output.json --rejestr REJESTR1 --format json\n",
            help("mt940conv", 118));
}

// The examples are not re-wrapped, however long the name makes them.
TEST(HelpLayoutTest, LongProgramNameStandsAloneAndFillsTheExamples) {
  // With "usage: " the 62 characters of the name make 69, more than three quarters of 78 (58.5),
  // the limit up to which argparse hangs the rest beside the name. The rest is indented by 7
  // instead and ends at 76, so it needs no further break.
  const std::string prog = "konwerter-wyciagow-bankowych-mt940-do-systemu-erp-wersja-2.exe";
  EXPECT_EQ("usage: " + prog +
                "\n"
                "       [-h] [--rejestr REJESTR] [--format {json,xml}] input_file output_file\n" +
                kSections + "  " + prog + " input.mt940 output.json\n  " + prog +
                " input.mt940 output.xml --format xml\n  " + prog +
                " input.mt940 output.json --rejestr REJESTR1 --format json\n",
            help(prog, 78));
}

// Several cases sit right at a limit. The 45-character name ends at 52, within 58.5, so the parts
// hang from column 53 and --rejestr just fits, ending at 77. The name with Polish letters fills
// its first line to exactly 72 characters; counted as 74 bytes it would wrap. Widths 86 and 85 lie
// on either side of the one-line length. The empty name still brings its space, which makes the
// indent 8, and the positionals end at exactly 30.
TEST(HelpLayoutTest, SynopsisWrapping) {
  struct Case {
    std::string prog;
    int width;
    std::string expected;
  } cases[] = {
      // A name that leaves room for the options only: positionals below them.
      {"konwerter-wyciagow-bankowych-mt940-do-erp.exe", 78,
       "usage: konwerter-wyciagow-bankowych-mt940-do-erp.exe [-h] [--rejestr REJESTR]\n"
       "                                                     [--format {json,xml}]\n"
       "                                                     input_file output_file\n"},
      // A long name on its own line, options and positionals on lines of their own.
      {"konwerter-wyciagow-bankowych-mt940-do-systemu-erp-wersja-2.exe", 60,
       "usage: konwerter-wyciagow-bankowych-mt940-do-systemu-erp-wersja-2.exe\n"
       "       [-h] [--rejestr REJESTR] [--format {json,xml}]\n"
       "       input_file output_file\n"},
      // Widths count characters, not bytes.
      {"konwerter_wyciągów", 72,
       "usage: konwerter_wyciągów [-h] [--rejestr REJESTR] [--format {json,xml}]\n"
       "                          input_file output_file\n"},
      {"mt940conv", 86, "usage: mt940conv [-h] [--rejestr REJESTR] [--format {json,xml}] input_file output_file\n"},
      {"mt940conv", 85,
       "usage: mt940conv [-h] [--rejestr REJESTR] [--format {json,xml}]\n"
       "                 input_file output_file\n"},
      // argparse keeps the empty name as a part of its own.
      {"", 30,
       "usage:  [-h]\n"
       "        [--rejestr REJESTR]\n"
       "        [--format {json,xml}]\n"
       "        input_file output_file\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, usage(c.prog, c.width)) << c.prog << " at " << c.width;
}

// At width 40 help texts start at column 20, which leaves 20 characters, just enough for "Plik
// wejściowy MT940". An entry has 16 characters beside its text: "-h, --help" fits, while
// "--rejestr REJESTR" with 17 sends its text to the next line.
TEST(HelpLayoutTest, NarrowConsoleWrapsHelpTexts) {
  EXPECT_EQ(
      "usage: mt940conv [-h]\n"
      "                 [--rejestr REJESTR]\n"
      "                 [--format {json,xml}]\n"
      "                 input_file output_file\n"
      "\n"
      "Parser plików MT940 do formatu JSON/XML.\n"
      "\n"
      "positional arguments:\n"
      "  input_file        Plik wejściowy MT940\n"
      "                    do parsowania\n"
      "  output_file       Ścieżka do pliku\n"
      "                    wyjściowego (JSON\n"
      "                    lub XML)\n"
      "\n"
      "options:\n"
      "  -h, --help        show this help\n"
      "                    message and exit\n"
      "  --rejestr REJESTR\n"
      "                    Nazwa rejestru\n"
      "                    (opcjonalny)\n"
      "  --format {json,xml}\n"
      "                    Format wyjściowy:\n"
      "                    json lub xml\n"
      "                    (domyślnie: json)\n"
      "\n"
      "Przykłady użycia:\n"
      "  mt940conv input.mt940 output.json\n"
      "  mt940conv input.mt940 output.xml --format xml\n"
      "  mt940conv input.mt940 output.json --rejestr REJESTR1 --format json\n",
      help("mt940conv", 40));
}

// Below 24 columns help texts start at column 4 and keep at least 11
// characters; a word wider than that is cut.
TEST(HelpLayoutTest, TinyConsole) {
  // Synopsis parts are never cut: [-h] would end at 13, past 12, so it moves down, and longer
  // parts overrun the width whole. In the help texts "(opcjonalny)" has 12 characters against 11,
  // so its first two fill the line after "rejestru", while "wyjściowego" with 11 stays whole. The
  // description and examples keep their lines.
  EXPECT_EQ(
      "usage: m\n"
      "         [-h]\n"
      "         [--rejestr REJESTR]\n"
      "         [--format {json,xml}]\n"
      "         input_file\n"
      "         output_file\n"
      "\n"
      "Parser plików MT940 do formatu JSON/XML.\n"
      "\n"
      "positional arguments:\n"
      "  input_file\n"
      "    Plik\n"
      "    wejściowy\n"
      "    MT940 do\n"
      "    parsowania\n"
      "  output_file\n"
      "    Ścieżka do\n"
      "    pliku\n"
      "    wyjściowego\n"
      "    (JSON lub\n"
      "    XML)\n"
      "\n"
      "options:\n"
      "  -h, --help\n"
      "    show this\n"
      "    help\n"
      "    message and\n"
      "    exit\n"
      "  --rejestr REJESTR\n"
      "    Nazwa\n"
      "    rejestru (o\n"
      "    pcjonalny)\n"
      "  --format {json,xml}\n"
      "    Format\n"
      "    wyjściowy:\n"
      "    json lub\n"
      "    xml\n"
      "    (domyślnie:\n"
      "    json)\n"
      "\n"
      "Przykłady użycia:\n"
      "  m input.mt940 output.json\n"
      "  m input.mt940 output.xml --format xml\n"
      "  m input.mt940 output.json --rejestr REJESTR1 --format json\n",
      help("m", 12));
}

}  // namespace
}  // namespace cli
