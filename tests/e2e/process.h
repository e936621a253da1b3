// Runs the mt940conv program for the end-to-end tests.
//
// The program under test is MT940CONV_PATH (the native build), or the file
// that the environment variable MT940CONV_EXE names. A name ending in ".exe"
// is a Windows program (windows_target()).
//
// A native program runs under MT940CONV_RUNNER, when set, as
// `<runner> <program path> <args>`; the program's name is then the last
// component of its path.
//
// A Windows program runs under Wine when MT940CONV_RUNNER names the Wine
// loader ("wine"), and then as a user types it at the Windows command
// prompt: `wine cmd /c <argv0> <args>`. cmd finds the program through
// WINEPATH, so argv[0] reaches the program exactly as typed ("mt940conv",
// "mt940conv.exe"). For that the runner puts a copy of the program, named
// after the last component of argv0 (".exe" added when missing), into a
// scratch folder outside the work folder; an argv0 with a folder part
// ("C:\bin\mt940conv.exe", "/opt/bin/x.exe") is typed as the scratch
// folder's Windows path with the same separator and name, so the program
// name (the last component) is the one of argv0. The child gets
// WINEDEBUG=-all unless set, and LC_ALL=C.UTF-8 (Unicode arguments, and
// Wine's own English descriptions of system errors). WINEPREFIX is left to
// the caller. Arguments holding characters that cmd interprets
// (& | < > ^ % ! ( ) ") are refused.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../support/file_bytes.h"
#include "../support/temp_dir.h"
#include "../support/text_mode_lines.h"

namespace e2e {

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program under test in `work_dir` with `args` after the program
// name `argv0`; standard input is empty, standard output and error go to
// files (redirected, as in `mt940conv ... > log.txt`). A Windows program
// whose run Wine itself failed to start (cmd.exe not started, or the
// program not found or not started by cmd), so that the program has not
// run, is started again, at most twice, each time with a line on the
// runner's standard error that says why.
RunResult run_program(const std::filesystem::path& work_dir, const std::string& argv0,
                      const std::vector<std::string>& args);

// The same with standard output on `stdout_fd`, a descriptor of the test
// process (a full device, a pipe that nobody reads), as in
// `mt940conv ... > /dev/full`; `out` stays empty.
RunResult run_with_stdout(const std::filesystem::path& work_dir, int stdout_fd, const std::string& argv0,
                          const std::vector<std::string>& args);

// The same for a native program run directly (no runner), started by
// prlimit with its address space limited to `bytes`, as under `ulimit -v`.
RunResult run_with_address_space_limit(const std::filesystem::path& work_dir, std::size_t bytes,
                                       const std::vector<std::string>& args);

// The same for the native program at `program`, run directly as
// "mt940conv" with `env` laid over the test's environment.
RunResult run_native(const std::filesystem::path& work_dir, const std::filesystem::path& program,
                     const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env);

// The same as run_program with standard output and error on one
// pseudo-terminal of 80 columns in raw mode, as in a console window: `out`
// holds the text that the terminal received, with its control sequences
// (ESC [ ... and ESC ] ... BEL) taken out; `err` stays empty.
RunResult run_on_terminal(const std::filesystem::path& work_dir, const std::string& argv0,
                          const std::vector<std::string>& args);

// A command of the Windows program's surroundings run under Wine (the
// loader that MT940CONV_RUNNER names) in `work_dir`, on a pseudo-terminal in
// raw mode, which Wine shows as the process's console window.
struct WineConsoleRun {
  std::vector<std::string> args;  // after the loader: {"cmd", "/c", "x.cmd", ...} or {"Z:\\...\\mt940conv.exe"}
  std::vector<std::pair<std::string, std::string>> env;  // laid over the test's environment
  int columns = 80;
  // Empty: standard input is `input` (as redirected from a file; empty as
  // from NUL). Otherwise standard input is the console too, and Enter is
  // typed once the window shows this text, as a user who reads it would.
  std::string enter_after;
  std::string input;
  int timeout_seconds = 120;  // then the run is killed and fails the test
};
struct WineConsoleResult {
  int status = -1;
  std::string screen;             // what the window showed, control sequences taken out
  bool waited_for_enter = false;  // still running half a second after the text showed
};
WineConsoleResult run_in_wine_console(const std::filesystem::path& work_dir, const WineConsoleRun& run);

// The Windows path of a Linux path through Wine's drive Z:, with "\"
// between folders.
std::string wine_path(const std::filesystem::path& path);

// Whole files as bytes; a file that cannot be read or written throws.
using testing_support::read_bytes;
using testing_support::write_bytes;

// Every regular file below `root` with its bytes, by its path relative to
// `root` with "/" between folders; empty when `root` does not exist.
std::map<std::string, std::string> snapshot(const std::filesystem::path& root);

// A fresh, empty temporary folder, removed with everything in it by the
// destructor; one that cannot be made throws (the one of the unit tests).
using testing_support::TempDir;

// True when the program under test is a Windows program: its JSON files and
// its console lines end with CR LF.
bool windows_target();

// "windows" or "linux": the platform of the program under test.
std::string target_platform();

// `text` with every LF turned into CR LF.
using testing_support::to_crlf;

}  // namespace e2e
