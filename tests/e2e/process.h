// Runs the mt940conv program for the end-to-end tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program under test in `work_dir` with `args` after the program
// name `argv0`. The program is MT940CONV_PATH, or the file that the
// environment variable MT940CONV_EXE names; MT940CONV_RUNNER, when set, names
// a program that runs it (for example "wine").
RunResult run_program(const std::filesystem::path& work_dir, const std::string& argv0,
                      const std::vector<std::string>& args);

std::string read_bytes(const std::filesystem::path& path);
void write_bytes(const std::filesystem::path& path, const std::string& bytes);

// A fresh, empty temporary folder, removed by the destructor.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// True when the program under test is a Windows program: its JSON files end
// lines with CR LF.
bool windows_target();

}  // namespace e2e
