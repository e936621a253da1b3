// Every failure point, one at a time: the fault-injection build of the
// program (tests/fault/) runs each input again and again, failing its first
// allocation, then its second, its third, until a run reaches no more
// points and succeeds; then the same for the output file's writes and its
// close, with each error a disk can give. Every failed run must end with
// status 2 and its message (never a crash, a sanitizer report or status 0),
// print nothing on standard output, and:
// - for memory, leave the folder exactly as it was: an existing output file
//   unchanged, no new file (both exporters take their memory before they
//   open the file);
// - for a write, leave the part of the output written so far (the whole of
//   it when the close fails).
// Under the sanitizer build every run is checked for leaks as well.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "../support/repeated.h"
#include "hostile_input.h"
#include "process.h"

#ifdef MT940CONV_FAULTS_PATH

namespace e2e {
namespace {

namespace fs = std::filesystem;
using testing_support::repeated;

const std::string kMemoryMessage = "Nieoczekiwany błąd: Za mało pamięci, by przetworzyć plik\n";
const std::string kOldOutput = "the file that was there before\n";

struct Input {
  std::string name;
  std::string bytes;
  std::vector<std::string> options;  // before the two paths
};

std::vector<Input> inputs() {
  const std::string envelope = "{1:F01BANKPLPWAXXX0000000000}{2:O9400000000000BANKPLPWAXXX00000000000000000000N}{4:\n";
  std::vector<Input> list;
  list.push_back({"one_statement", statement_with_title("Zapłata za fakturę 12/2024"), {}});
  list.push_back({"statements_in_envelopes",
                  envelope + statement_with_title("pierwszy") + "-}\n" + envelope + statement_with_title("drugi") +
                      "-}\n" + envelope + ":20:PUSTY\n:25:PL01\n:60F:C240101PLN0,00\n:62F:C240101PLN0,00\n-}\n",
                  {}});
  // A title of 2,000 lines: longer than a writer escapes in one piece.
  list.push_back({"long_title_over_many_lines",
                  kHead + ":61:240315D12,34NTRFREF\n:86:020 tyt: " +
                      repeated("wiersz tytułu \"z\" <cudzysłowem> & ukośnikiem \\ i dalej\n", 2000) + kTail,
                  {}});
  list.push_back({"every_escaped_character", statement_with_title("\" \\ & < > ' \t / ą ß € 😀"), {}});
  list.push_back({"character_xml_forbids", statement_with_title("ucieczka \x1b tutaj"), {}});
  list.push_back({"infinite_amount", kHead + ":61:240315C" + std::string(400, '9') + ",00NTRFREF\n" + kTail, {}});
  // CP852: "Zapłata" with ł as 0x88, ą as 0xa5.
  list.push_back({"code_page_auto", statement_with_title("Zap\210ata za us\210ug\245"), {"--kodowanie", "auto"}});
  // About 2 MB of output: more than one write of the output buffer.
  std::string many = kHead;
  for (int i = 0; i < 4000; ++i) many += ":61:240315C1,00NTRFREF\n:86:020 tyt: " + std::string(300, 'x') + "\n";
  list.push_back({"several_megabytes", many + kTail, {}});
  // Statements whose records would take more than the reader keeps: the
  // later ones are read again while the document is written, which takes
  // no memory then. Some have transactions with :86: texts joined.
  std::string statements;
  for (int i = 0; i < 20000; ++i) {
    statements += ":20:S" + std::to_string(i) + "\n:25:PL01\n:60F:C240101PLN0,00\n";
    if (i % 500 == 0) statements += ":61:240315C1,00NTRFREF\n:86:020 tyt: pierwszy\n:86:dalszy ciąg\n";
    statements += ":62F:C240101PLN0,00\n-\n";
  }
  list.push_back({"many_statements_read_again", statements, {}});
  // A statement of more transactions than one keeps: the later ones are
  // read again, a window at a time, while the document is written. Some
  // have :86: texts joined.
  std::string transactions = kHead;
  for (int i = 0; i < 70000; ++i) {
    transactions += ":61:240315C1,00NTRFREF\n";
    if (i % 1000 == 999) transactions += ":86:020 tyt: pierwszy\n:86:dalszy ciąg\n";
  }
  list.push_back({"transactions_read_again", transactions + kTail, {}});
  return list;
}

// Whether two snapshots of a folder hold the same files with the same
// bytes; a difference is told by the names and sizes of the files, since
// the files of the larger inputs are megabytes long.
testing::AssertionResult same_files(const std::map<std::string, std::string>& expected,
                                    const std::map<std::string, std::string>& actual) {
  if (expected == actual) return testing::AssertionSuccess();
  const auto list = [](const std::map<std::string, std::string>& files) {
    std::string text;
    for (const auto& [name, bytes] : files) text += " " + name + " (" + std::to_string(bytes.size()) + " bytes)";
    return text;
  };
  const std::string expected_list = list(expected), actual_list = list(actual);
  if (expected_list == actual_list) return testing::AssertionFailure() << "the bytes differ:" << actual_list;
  return testing::AssertionFailure() << "expected" << expected_list << ", found" << actual_list;
}

struct Case {
  Input input;
  std::string format;
  bool existing = false;  // an output file is there before the run
};

std::string case_name(const testing::TestParamInfo<Case>& info) {
  return info.param.input.name + "_" + info.param.format + (info.param.existing ? "_existing" : "_new");
}

// What ctest and a failure show of a case: its name, not its bytes.
void PrintTo(const Case& one, std::ostream* out) { *out << case_name({one, 0}); }

std::vector<Case> cases() {
  std::vector<Case> list;
  for (const Input& input : inputs()) {
    for (const char* format : {"json", "xml"}) {
      for (const bool existing : {false, true}) list.push_back({input, format, existing});
    }
  }
  return list;
}

struct Counts {
  std::uint64_t allocations = 0;
  std::uint64_t writes = 0;
};

class FaultInjection : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    if (windows_target() || std::getenv("MT940CONV_RUNNER")) GTEST_SKIP() << "the fault build is a native program";
    write_bytes(work_.path() / "wyciag.sta", GetParam().input.bytes);
    if (GetParam().existing) write_bytes(output_path(), kOldOutput);
    before_ = snapshot(work_.path());
    clean_ = run({});
  }

  std::string output_name() const { return "wynik." + GetParam().format; }
  fs::path output_path() const { return work_.path() / output_name(); }

  // A run with the failure points that `env` sets, from the folder as it
  // was before the first run.
  RunResult run(std::vector<std::pair<std::string, std::string>> env) {
    for (const auto& [name, content] : before_) write_bytes(work_.path() / name, content);
    if (!GetParam().existing) fs::remove(output_path());
    std::vector<std::string> args = GetParam().input.options;
    args.insert(args.end(), {"--format", GetParam().format, "wyciag.sta", output_name()});
    env.emplace_back("MT940_FAULT_COUNTS", (counts_dir_.path() / "counts").string());
    RunResult result = run_native(work_.path(), MT940CONV_FAULTS_PATH, args, env);
    const std::string counts = read_bytes(counts_dir_.path() / "counts");
    fs::remove(counts_dir_.path() / "counts");
    counts_ = Counts{};
    std::sscanf(counts.c_str(), "allocations %lu\nwrites %lu\n", &counts_.allocations, &counts_.writes);
    return result;
  }

  std::string where(const char* point, std::uint64_t n) const {
    return std::string(point) + " " + std::to_string(n) + " of " + case_name({GetParam(), 0});
  }

  void report(const char* what, std::uint64_t points) const {
    std::cout << "[ POINTS   ] " << case_name({GetParam(), 0}) << ": " << points << " " << what << "\n";
  }

  TempDir work_;
  TempDir counts_dir_;
  std::map<std::string, std::string> before_;
  RunResult clean_;  // the run without a failure
  Counts counts_;    // of the last run
};

TEST_P(FaultInjection, EveryAllocationFailureEndsWithTheMemoryMessageAndLeavesTheFolderAsItWas) {
  const RunResult clean = clean_;
  const auto clean_files = snapshot(work_.path());
  ASSERT_TRUE(clean.status == 0 || clean.status == 2) << clean.err;
  std::uint64_t n = 1;
  for (;; ++n) {
    const RunResult result = run({{"MT940_FAIL_ALLOCATION", std::to_string(n)}});
    if (counts_.allocations < n) {  // nothing failed: the run as without the switch
      EXPECT_EQ(clean.status, result.status);
      EXPECT_EQ(clean.out, result.out);
      EXPECT_EQ(clean.err, result.err);
      EXPECT_TRUE(same_files(clean_files, snapshot(work_.path())));
      break;
    }
    ASSERT_EQ(2, result.status) << where("allocation", n) << "\n" << result.err;
    // A failure of its own (an amount out of range, a character that XML
    // forbids) may come first.
    if (result.err != clean.err) {
      EXPECT_EQ(kMemoryMessage, result.err) << where("allocation", n);
    }
    EXPECT_EQ("", result.out) << where("allocation", n);
    EXPECT_TRUE(same_files(before_, snapshot(work_.path()))) << where("allocation", n);
    if (HasFailure()) break;
  }
  report("allocations", n - 1);
}

TEST_P(FaultInjection, EveryWriteFailureEndsWithTheSystemsMessageAndLeavesThePartWritten) {
  const RunResult clean = clean_;
  if (clean.status != 0) GTEST_SKIP() << "the input fails before the file is opened";
  const std::string whole = read_bytes(output_path());
  const std::pair<const char*, const char*> errors[] = {
      {"ENOSPC", "No space left on device"}, {"EFBIG", "File too large"}, {"EIO", "Input/output error"}};
  std::uint64_t n = 1;
  for (const auto& [error, description] : errors) {
    for (n = 1;; ++n) {
      const RunResult result = run({{"MT940_FAIL_WRITE", std::to_string(n)}, {"MT940_FAIL_WRITE_ERROR", error}});
      if (counts_.writes < n) {
        EXPECT_EQ(clean.status, result.status);
        EXPECT_EQ(clean.out, result.out);
        EXPECT_EQ(whole, read_bytes(output_path()));
        break;
      }
      ASSERT_EQ(2, result.status) << where(error, n) << "\n" << result.err;
      EXPECT_EQ("Nieoczekiwany błąd: " + std::string(description) + ": '" + output_name() + "'\n", result.err)
          << where(error, n);
      EXPECT_EQ("", result.out) << where(error, n);
      // The writes before the failed one are in the file; the close is the
      // last point, after every byte was written.
      const std::string left = read_bytes(output_path());
      if (n == counts_.writes) {
        EXPECT_EQ(whole, left) << where(error, n);
      } else {
        EXPECT_LT(left.size(), whole.size()) << where(error, n);
        EXPECT_EQ(whole.substr(0, left.size()), left) << where(error, n);
      }
      if (HasFailure()) return;
    }
  }
  report("write points (the close the last)", n - 1);
}

INSTANTIATE_TEST_SUITE_P(Inputs, FaultInjection, testing::ValuesIn(cases()), case_name);

}  // namespace
}  // namespace e2e

#endif  // MT940CONV_FAULTS_PATH
