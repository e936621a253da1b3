// Converts every real bank statement file in tests/e2e/samples to JSON and to
// XML and compares the result with samples/expected: the output file byte for
// byte, or the exit status and the start of the error line where
// expected/status.txt says the run fails.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"

namespace e2e {
namespace {
namespace fs = std::filesystem;

const fs::path kSamplesDir = fs::path(MT940_E2E_DIR) / "samples";

struct SampleRun {
  std::string file;    // statement file in samples/
  std::string format;  // "json" or "xml"
  int status = 0;
  std::string error_start;  // start of the stderr line when status != 0
};

void PrintTo(const SampleRun& run, std::ostream* os) { *os << run.file << " as " << run.format; }

// The statements of an expected output (LF line ends): the objects of the
// JSON array, or the Statement elements of the XML document, each known by
// its indentation.
std::size_t count_statements(const std::string& document, const std::string& format) {
  std::size_t count = 0;
  std::istringstream lines(document);
  for (std::string line; std::getline(lines, line);) {
    count += format == "json" ? line == "  {" : line == "  <Statement>" || line == "  <Statement/>";
  }
  return count;
}

// Lines of status.txt: NAME<TAB>json: STATUS [ERROR START]<TAB>xml: STATUS [ERROR START]
std::vector<SampleRun> read_status_table() {
  std::vector<SampleRun> runs;
  std::istringstream table(read_bytes(kSamplesDir / "expected" / "status.txt"));
  std::string line;
  while (std::getline(table, line)) {
    if (line.empty()) continue;
    std::vector<std::string> columns;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) columns.push_back(cell);
    for (std::size_t i = 1; i < columns.size(); ++i) {
      SampleRun run;
      run.file = columns[0];
      const std::string& cell = columns[i];
      const auto colon = cell.find(": ");
      run.format = cell.substr(0, colon);
      const std::string rest = cell.substr(colon + 2);
      const auto space = rest.find(' ');
      run.status = std::stoi(rest.substr(0, space));
      run.error_start = space == std::string::npos ? "" : rest.substr(space + 1);
      while (!run.error_start.empty() && run.error_start.back() == ' ') run.error_start.pop_back();
      runs.push_back(run);
    }
  }
  return runs;
}

class SampleTest : public testing::TestWithParam<SampleRun> {};

TEST_P(SampleTest, ConvertsAsExpected) {
  const SampleRun& run = GetParam();
  TempDir work;
  fs::copy_file(kSamplesDir / run.file, work.path() / run.file);
  const std::string output = "wynik." + run.format;
  const RunResult result = run_program(work.path(), "mt940conv", {run.file, output, "--format", run.format});

  EXPECT_EQ(run.status, result.status);
  if (run.status != 0) {
    EXPECT_EQ("", result.out);
    EXPECT_EQ(0u, result.err.rfind(run.error_start, 0)) << result.err;
    EXPECT_FALSE(fs::exists(work.path() / output));
    return;
  }
  const std::string stem = fs::path(run.file).stem().string();
  std::string expected = read_bytes(kSamplesDir / "expected" / (stem + "." + run.format));
  const std::string count = std::to_string(count_statements(expected, run.format));
  if (run.format == "json" && windows_target()) expected = to_crlf(expected);
  EXPECT_EQ("", result.err);
  const std::string line_end = windows_target() ? "\r\n" : "\n";
  EXPECT_EQ("Przetworzono " + count + " wyciąg(ów)." + line_end + "Wynik zapisano do: " + output + line_end,
            result.out);
  ASSERT_TRUE(fs::exists(work.path() / output));
  EXPECT_EQ(expected, read_bytes(work.path() / output));
}

std::string run_name(const testing::TestParamInfo<SampleRun>& info) {
  std::string name = info.param.file + "_" + info.param.format;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(RealBanks, SampleTest, testing::ValuesIn(read_status_table()), run_name);

}  // namespace
}  // namespace e2e
