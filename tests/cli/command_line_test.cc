/*
 * Checks how a program path is cut down to its name and how a parse result becomes a CommandLine,
 * whose optional fields stay empty when their options are not given.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

namespace cli {
namespace {

TEST(CommandLineTest, ProgramNameIsTheLastPathComponent) {
  EXPECT_EQ("mt940conv", program_name("mt940conv"));
  EXPECT_EQ("mt940conv", program_name("./build/mt940conv"));
  // A backslash separates folders only on Windows; elsewhere it is an
  // ordinary character of a file name.
#ifdef _WIN32
  EXPECT_EQ("mt940conv.exe", program_name("C:\\bin\\mt940conv.exe"));
  EXPECT_EQ("mt940conv.exe", program_name("C:/Program Files\\mt940\\mt940conv.exe"));
#else
  EXPECT_EQ("dir\\prog", program_name("dir\\prog"));
  EXPECT_EQ("Program Files\\mt940\\mt940conv.exe", program_name("C:/Program Files\\mt940\\mt940conv.exe"));
#endif
  // Nothing follows the last separator, so the name is empty rather than "build".
  EXPECT_EQ("", program_name("build/"));
  EXPECT_EQ("", program_name(""));
}

TEST(CommandLineTest, ValuesOfAParse) {
  // The options stand on both sides of the positionals, one shortened to --rej and one joined by
  // "=".
  const CommandLine line =
      to_command_line(command_line_parser().parse({"--rej", "R1", "wyciąg.sta", "wynik.xml", "--format=xml"}));
  EXPECT_EQ("wyciąg.sta", line.input_file);
  EXPECT_EQ("wynik.xml", line.output_file);
  EXPECT_EQ("R1", line.rejestr);
  EXPECT_EQ("xml", line.format);

  const CommandLine plain = to_command_line(command_line_parser().parse({"a", "b"}));
  EXPECT_FALSE(plain.rejestr);
  EXPECT_FALSE(plain.format);
}

}  // namespace
}  // namespace cli
