// Runs the program with standard output and error on a terminal, as in a
// console window, where its Polish letters must show as themselves. A
// Windows program has to hand them to the console as UTF-16: the console of
// Wine, like a Polish one (code page 852), would show UTF-8 bytes written
// as such in its own code page, garbled ("wyciÄ…g" and the like).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "process.h"

namespace e2e {
namespace {
namespace fs = std::filesystem;

const fs::path kE2eDir = MT940_E2E_DIR;

std::string console(const std::string& text) { return windows_target() ? to_crlf(text) : text; }

TEST(TerminalTest, SuccessLinesShowPolishLetters) {
  TempDir work;
  fs::copy_file(kE2eDir / "cases/export/example-json/in/wyciag.mt940", work.path() / "wyciąg_łódź.mt940");
  const RunResult result = run_on_terminal(work.path(), "mt940conv", {"wyciąg_łódź.mt940", "wynik_żółć.json"});
  EXPECT_EQ(0, result.status);
  EXPECT_EQ(console("Przetworzono 2 wyciąg(ów).\nWynik zapisano do: wynik_żółć.json\n"), result.out);
  EXPECT_TRUE(fs::exists(work.path() / "wynik_żółć.json"));
}

TEST(TerminalTest, FailureLineShowsPolishLetters) {
  TempDir work;
  const RunResult result = run_on_terminal(work.path(), "mt940conv", {"wyciąg_łódź.mt940", "wynik.json"});
  EXPECT_EQ(1, result.status);
  EXPECT_EQ(console("Błąd parsowania: Plik nie istnieje: wyciąg_łódź.mt940\n"), result.out);
}

// The terminal is 80 columns wide, so the screen is laid out as when
// standard output is no terminal at all.
TEST(TerminalTest, HelpScreenShowsPolishLetters) {
  TempDir work;
  const RunResult result = run_on_terminal(work.path(), "mt940conv", {"--help"});
  EXPECT_EQ(0, result.status);
  EXPECT_EQ(console(read_bytes(kE2eDir / "cases/cli/help/stdout")), result.out);
}

}  // namespace
}  // namespace e2e
