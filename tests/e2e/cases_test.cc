// Runs every case folder below tests/e2e/cases. A case folder holds:
//   args      the command-line arguments, one per line (required, may be empty)
//   prog      the program name as started (argv[0]); "mt940conv" when missing
//   in/       the files that the work folder starts with
//   out/      files that the run must create or replace, byte for byte
//   stdout, stderr   expected console bytes; a missing file means empty
//   status    expected exit status
//   json_files  the out/ files that hold JSON, one name per line (may be
//             empty); when missing, the out/ files whose names end in ".json"
//   platform  "windows" or "linux" when the case holds only for a program
//             built for that system (the system's own descriptions of file
//             failures, "\" as a folder separator); the case is skipped for
//             the other. Without it the case runs for both.
// After the run the work folder must hold exactly in/ with out/ laid over it:
// no other file may appear and no input may change.
//
// For a Windows program (see process.h) the expected JSON files and console
// lines are those of the folder with each LF turned into CR LF: JSON files
// are written in text mode, and console lines end as a text-mode stream ends
// them, in a redirected file too. XML files stay as they are; json_files
// serves the runs whose output file is named for the other format, or is the
// input file itself. The Windows descriptions in the expectations of
// windows-only cases are Wine's English texts ("Access denied"); Windows
// itself words some of them differently ("Access is denied"), in the user's
// language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "process.h"

namespace e2e {
namespace {
namespace fs = std::filesystem;

const fs::path kCasesDir = fs::path(MT940_E2E_DIR) / "cases";

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string optional_file(const fs::path& path) { return fs::exists(path) ? read_bytes(path) : std::string(); }

std::vector<std::string> find_cases() {
  std::vector<std::string> cases;
  for (const auto& entry : fs::recursive_directory_iterator(kCasesDir)) {
    if (entry.is_regular_file() && entry.path().filename() == "args") {
      cases.push_back(fs::relative(entry.path().parent_path(), kCasesDir).generic_string());
    }
  }
  std::sort(cases.begin(), cases.end());
  return cases;
}

class CaseTest : public testing::TestWithParam<std::string> {};

TEST_P(CaseTest, MatchesExpectedRun) {
  const fs::path case_dir = kCasesDir / GetParam();
  const std::vector<std::string> platform = split_lines(optional_file(case_dir / "platform"));
  if (!platform.empty() && platform.front() != target_platform()) {
    GTEST_SKIP() << "only for " << platform.front();
  }
  TempDir work;
  if (fs::exists(case_dir / "in")) fs::copy(case_dir / "in", work.path(), fs::copy_options::recursive);

  const std::vector<std::string> args = split_lines(read_bytes(case_dir / "args"));
  const std::vector<std::string> prog_lines = split_lines(optional_file(case_dir / "prog"));
  const std::string argv0 = prog_lines.empty() ? "mt940conv" : prog_lines.front();
  const RunResult result = run_program(work.path(), argv0, args);

  const bool crlf = windows_target();
  auto console = [crlf](const std::string& text) { return crlf ? to_crlf(text) : text; };
  EXPECT_EQ(console(optional_file(case_dir / "stdout")), result.out) << "stdout";
  EXPECT_EQ(console(optional_file(case_dir / "stderr")), result.err) << "stderr";
  EXPECT_EQ(std::stoi(read_bytes(case_dir / "status")), result.status) << "exit status";

  const bool json_files_listed = fs::exists(case_dir / "json_files");
  const std::vector<std::string> json_files = split_lines(optional_file(case_dir / "json_files"));
  auto is_json = [&](const std::string& name) {
    if (json_files_listed) return std::find(json_files.begin(), json_files.end(), name) != json_files.end();
    return name.size() >= 5 && name.compare(name.size() - 5, 5, ".json") == 0;
  };
  const std::map<std::string, std::string> out_files = snapshot(case_dir / "out");
  for (const auto& name : json_files)
    EXPECT_TRUE(out_files.count(name)) << "json_files names " << name << ", not in out/";
  std::map<std::string, std::string> expected = snapshot(case_dir / "in");
  for (const auto& [name, bytes] : out_files) expected[name] = crlf && is_json(name) ? to_crlf(bytes) : bytes;
  const std::map<std::string, std::string> actual = snapshot(work.path());
  for (const auto& [name, bytes] : expected) {
    const auto found = actual.find(name);
    if (found == actual.end()) {
      ADD_FAILURE() << "missing file " << name;
    } else {
      EXPECT_EQ(bytes, found->second) << "content of " << name;
    }
  }
  for (const auto& [name, bytes] : actual) {
    EXPECT_TRUE(expected.count(name)) << "unexpected file " << name;
  }
}

std::string case_name(const testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Cases, CaseTest, testing::ValuesIn(find_cases()), case_name);

}  // namespace
}  // namespace e2e
