#include "process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

extern char** environ;

namespace e2e {
namespace fs = std::filesystem;
namespace {

struct Command {
  std::string file;               // what to start; searched in PATH without a "/"
  std::vector<std::string> argv;  // argv[0] first
  std::vector<std::string> env;   // NAME=value
};

std::string env_or_empty(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string program_under_test() {
  const std::string exe = env_or_empty("MT940CONV_EXE");
  return exe.empty() ? MT940CONV_PATH : exe;
}

// The process's environment with `set` laid over it; a name in `keep` that
// the environment already holds keeps its value.
std::vector<std::string> environment_with(const std::vector<std::pair<std::string, std::string>>& set,
                                          const std::vector<std::string>& keep = {}) {
  auto overridden = [&](const std::string& name) {
    const bool listed = std::any_of(set.begin(), set.end(), [&](const auto& entry) { return entry.first == name; });
    const bool kept = std::find(keep.begin(), keep.end(), name) != keep.end() && std::getenv(name.c_str());
    return listed && !kept;
  };
  std::vector<std::string> env;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    if (!overridden(text.substr(0, text.find('=')))) env.push_back(text);
  }
  for (const auto& [name, value] : set) {
    if (overridden(name)) env.push_back(name + "=" + value);
  }
  return env;
}

bool ends_with_exe(const std::string& name) {
  if (name.size() < 4) return false;
  std::string end = name.substr(name.size() - 4);
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".exe";
}

// The Windows path of a Linux path through Wine's drive Z:, which maps "/".
std::string wine_path(const fs::path& path, char separator) {
  std::string text = "Z:" + path.string();
  if (separator == '\\') {
    for (char& c : text) {
      if (c == '/') c = '\\';
    }
  }
  return text;
}

// The command that starts the program with `args` after `argv0`. `scratch`
// is a folder outside the work folder that the command may use.
Command build_command(const fs::path& scratch, const std::string& argv0, const std::vector<std::string>& args) {
  const std::string exe = program_under_test();
  const std::string runner = env_or_empty("MT940CONV_RUNNER");
  Command command;
  if (runner.empty()) {
    command.file = exe;
    command.argv = {argv0};
    command.argv.insert(command.argv.end(), args.begin(), args.end());
    for (char** entry = environ; *entry; ++entry) command.env.emplace_back(*entry);
    return command;
  }
  if (!windows_target()) {
    // A native program under a wrapper (for example one that drops
    // privileges): the wrapper gets the program's path, then the arguments.
    command.file = runner;
    command.argv = {runner, exe};
    command.argv.insert(command.argv.end(), args.begin(), args.end());
    for (char** entry = environ; *entry; ++entry) command.env.emplace_back(*entry);
    return command;
  }

  // Typed at Wine's command prompt: cmd finds the copy named after argv0.
  const auto last_separator = argv0.find_last_of("/\\");
  const std::string name = last_separator == std::string::npos ? argv0 : argv0.substr(last_separator + 1);
  if (name.empty()) throw std::runtime_error("no program name in " + argv0);
  const fs::path bin = scratch / "bin";
  fs::create_directories(bin);
  fs::copy_file(exe, bin / (ends_with_exe(name) ? name : name + ".exe"));
  std::string typed = name;
  if (last_separator != std::string::npos) {
    const char separator = argv0[last_separator];
    typed = wine_path(bin, separator) + separator + name;
  }
  command.file = runner;
  command.argv = {runner, "cmd", "/c", typed};
  for (const std::string& arg : args) {
    if (arg.find_first_of("&|<>^%!()\"\n") != std::string::npos) {
      throw std::runtime_error("cmd would interpret the argument " + arg);
    }
    command.argv.push_back(arg);
  }
  command.env = environment_with({{"WINEPATH", wine_path(bin, '\\')}, {"WINEDEBUG", "-all"}, {"LC_ALL", "C.UTF-8"}},
                                 {"WINEDEBUG"});
  return command;
}

// Starts `command` in `work_dir` with the given file actions.
pid_t spawn_in(const fs::path& work_dir, Command& command, const posix_spawn_file_actions_t* actions) {
  std::vector<char*> argv;
  for (auto& arg : command.argv) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& entry : command.env) envp.push_back(entry.data());
  envp.push_back(nullptr);

  // posix_spawn has no working-directory action in glibc 2.36; change the
  // test's own directory around the spawn (the tests run one at a time).
  const fs::path previous = fs::current_path();
  fs::current_path(work_dir);
  pid_t pid = 0;
  const bool by_path = command.file.find('/') == std::string::npos;
  const int rc = by_path ? posix_spawnp(&pid, command.file.c_str(), actions, nullptr, argv.data(), envp.data())
                         : posix_spawn(&pid, command.file.c_str(), actions, nullptr, argv.data(), envp.data());
  fs::current_path(previous);
  if (rc != 0) throw std::runtime_error("cannot start " + command.file + ": " + std::strerror(rc));
  return pid;
}

int exit_status(int wait_status) {
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

int wait_for(pid_t pid) {
  int wait_status = 0;
  while (waitpid(pid, &wait_status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid failed");
  }
  return exit_status(wait_status);
}

// `text` without the terminal control sequences that a console emulation
// writes around the program's text (cursor on and off, window title).
std::string without_control_sequences(const std::string& text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\x1b') {
      result += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '[') {  // CSI: parameters, then a final byte @ to ~
      i += 2;
      while (i < text.size() && !(text[i] >= '@' && text[i] <= '~')) ++i;
    } else if (i + 1 < text.size() && text[i + 1] == ']') {  // OSC: up to BEL or ESC backslash
      i += 2;
      while (i < text.size() && text[i] != '\a' && !(text[i] == '\x1b' && i + 1 < text.size())) ++i;
      if (i < text.size() && text[i] == '\x1b') ++i;
    } else {
      ++i;  // a two-byte escape
    }
  }
  return result;
}

// Runs the program with standard input empty, standard output on
// `stdout_fd` or, when it is negative, into a file, and standard error
// into a file.
// A native program may be started by `wrapper`, a command that gets the
// program's path and arguments after its own.
// Runs `command` in `work_dir` with standard input empty, standard error
// into a file of `scratch`, and standard output into one too, or on
// `stdout_fd` when it is a descriptor.
RunResult run_spawned(const fs::path& work_dir, const fs::path& scratch, Command& command, int stdout_fd) {
  const fs::path out_path = scratch / "stdout";
  const fs::path err_path = scratch / "stderr";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (stdout_fd < 0) {
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  } else {
    posix_spawn_file_actions_adddup2(&actions, stdout_fd, 1);
  }
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  try {
    pid = spawn_in(work_dir, command, &actions);
  } catch (...) {
    posix_spawn_file_actions_destroy(&actions);
    throw;
  }
  posix_spawn_file_actions_destroy(&actions);

  RunResult result;
  result.status = wait_for(pid);
  if (stdout_fd < 0) result.out = read_bytes(out_path);
  result.err = read_bytes(err_path);
  return result;
}

RunResult run_redirected(const fs::path& work_dir, const std::string& argv0, const std::vector<std::string>& args,
                         int stdout_fd, const std::vector<std::string>& wrapper = {}) {
  TempDir scratch;
  Command command = build_command(scratch.path(), argv0, args);
  if (!wrapper.empty()) {
    command.argv.front() = program_under_test();
    command.argv.insert(command.argv.begin(), wrapper.begin(), wrapper.end());
    command.file = wrapper.front();
  }
  return run_spawned(work_dir, scratch.path(), command, stdout_fd);
}

}  // namespace

std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  if (!fs::exists(root)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), root).generic_string()] = read_bytes(entry.path());
  }
  return files;
}

bool windows_target() { return ends_with_exe(env_or_empty("MT940CONV_EXE")); }

std::string target_platform() { return windows_target() ? "windows" : "linux"; }

RunResult run_with_address_space_limit(const fs::path& work_dir, std::size_t bytes,
                                       const std::vector<std::string>& args) {
  if (windows_target() || !env_or_empty("MT940CONV_RUNNER").empty()) {
    throw std::runtime_error("an address space limit is set on a native program run directly only");
  }
  return run_redirected(work_dir, "mt940conv", args, -1, {"prlimit", "--as=" + std::to_string(bytes)});
}

RunResult run_native(const fs::path& work_dir, const fs::path& program, const std::vector<std::string>& args,
                     const std::vector<std::pair<std::string, std::string>>& env) {
  TempDir scratch;
  Command command{program.string(), {"mt940conv"}, environment_with(env)};
  command.argv.insert(command.argv.end(), args.begin(), args.end());
  return run_spawned(work_dir, scratch.path(), command, -1);
}

namespace {

// What `wine cmd` answers, with status 1, when Wine could not start cmd.exe:
// the Wine loader runs `start.exe /exec cmd ...`, and start.exe writes this
// when the process it made for cmd ended before it had started. Neither cmd
// nor the program has run then.
constexpr std::string_view kCmdNotStarted =
    "Application could not be started, or no application associated with the specified file.\n"
    "ShellExecuteEx failed: Internal error.\r\n\n";

// Why `result` came from Wine alone, without the program having run, or
// empty when the program may have run.
std::string wine_launch_failure(const RunResult& result) {
  if (!windows_target()) return "";
  if (result.status == 1 && result.out == kCmdNotStarted && result.err.empty()) {
    return "Wine could not start cmd (start.exe: ShellExecuteEx failed: Internal error.)";
  }
  // cmd's answer when it did not find the program on its path, and also
  // when the program's process ended before it had started.
  if (result.err.starts_with("Can't recognize '")) return "Wine's cmd did not find or could not start the program";
  return "";
}

}  // namespace

RunResult run_program(const fs::path& work_dir, const std::string& argv0, const std::vector<std::string>& args) {
  // A run that Wine failed to start is started again, at most twice: the
  // program has not run then, so running it again changes nothing it would
  // see. Each new start is reported on the runner's standard error.
  constexpr int kStarts = 3;
  RunResult result = run_redirected(work_dir, argv0, args, -1);
  for (int start = 2; start <= kStarts; ++start) {
    const std::string failure = wine_launch_failure(result);
    if (failure.empty()) break;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::cerr << "[ WINE     ] " << (test ? std::string(test->test_suite_name()) + "." + test->name() + ": " : "")
              << failure << "; starting the program again (start " << start << " of " << kStarts << ")\n";
    result = run_redirected(work_dir, argv0, args, -1);
  }
  return result;
}

RunResult run_with_stdout(const fs::path& work_dir, int stdout_fd, const std::string& argv0,
                          const std::vector<std::string>& args) {
  if (stdout_fd < 0) throw std::runtime_error("no descriptor for standard output");
  return run_redirected(work_dir, argv0, args, stdout_fd);
}

namespace {

struct Terminal {
  int master = -1;
  int slave = -1;
};

// A pseudo-terminal of `columns` columns in raw mode: the terminal adds no
// CR of its own, so line ends arrive as they were written.
Terminal open_terminal(int columns) {
  Terminal terminal;
  terminal.master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (terminal.master < 0 || ::grantpt(terminal.master) != 0 || ::unlockpt(terminal.master) != 0) {
    throw std::runtime_error("no pseudo-terminal");
  }
  const std::string slave_name = ::ptsname(terminal.master);
  terminal.slave = ::open(slave_name.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (terminal.slave < 0) {
    ::close(terminal.master);
    throw std::runtime_error("cannot open " + slave_name);
  }
  termios mode{};
  ::tcgetattr(terminal.slave, &mode);
  ::cfmakeraw(&mode);
  ::tcsetattr(terminal.slave, TCSANOW, &mode);
  winsize size{};
  size.ws_row = 24;
  size.ws_col = static_cast<unsigned short>(columns);
  ::ioctl(terminal.slave, TIOCSWINSZ, &size);
  return terminal;
}

struct TerminalOutcome {
  int status = -1;
  std::string received;
  bool waited_for_enter = false;
};

// Runs `command` with standard output and error on a new terminal, and
// standard input empty or, when `enter_after` is set, the terminal as well.
// Reads while the program runs (a full terminal buffer would stop it), and
// after it has ended until every writer has closed the terminal (EIO) or
// nothing more has come for a while: a console emulation may write last.
TerminalOutcome run_command_on_terminal(const fs::path& work_dir, Command& command, int columns,
                                        const std::string& enter_after, int timeout_seconds,
                                        const std::string& input = "") {
  TempDir scratch;
  const fs::path input_path = scratch.path() / "input";
  write_bytes(input_path, input);
  const Terminal terminal = open_terminal(columns);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (enter_after.empty()) {
    posix_spawn_file_actions_addopen(&actions, 0, input_path.c_str(), O_RDONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(&actions, terminal.slave, 0);
  }
  posix_spawn_file_actions_adddup2(&actions, terminal.slave, 1);
  posix_spawn_file_actions_adddup2(&actions, terminal.slave, 2);
  pid_t pid = 0;
  try {
    pid = spawn_in(work_dir, command, &actions);
  } catch (...) {
    posix_spawn_file_actions_destroy(&actions);
    ::close(terminal.slave);
    ::close(terminal.master);
    throw;
  }
  posix_spawn_file_actions_destroy(&actions);
  ::close(terminal.slave);

  using Clock = std::chrono::steady_clock;
  TerminalOutcome outcome;
  bool ended = false;
  const auto started = Clock::now();
  auto quiet_since = started;
  std::optional<Clock::time_point> seen;  // when the text to answer showed
  bool answered = false;
  for (;;) {
    if (Clock::now() - started > std::chrono::seconds(timeout_seconds)) {
      if (!ended) {
        ::kill(pid, SIGKILL);
        wait_for(pid);
      }
      ::close(terminal.master);
      throw std::runtime_error("no end within " + std::to_string(timeout_seconds) + " s; the window showed:\n" +
                               without_control_sequences(outcome.received));
    }
    if (!answered && !enter_after.empty()) {
      if (!seen && without_control_sequences(outcome.received).find(enter_after) != std::string::npos) {
        seen = Clock::now();
      }
      if (seen && Clock::now() - *seen > std::chrono::milliseconds(500)) {
        outcome.waited_for_enter = !ended;
        if (!ended && ::write(terminal.master, "\r", 1) != 1) throw std::runtime_error("cannot type Enter");
        answered = true;
      }
    }
    pollfd wanted{terminal.master, POLLIN, 0};
    const int ready = ::poll(&wanted, 1, 100);
    if (ready > 0) {
      char buffer[4096];
      const ssize_t got = ::read(terminal.master, buffer, sizeof buffer);
      if (got > 0) {
        outcome.received.append(buffer, static_cast<std::size_t>(got));
        quiet_since = Clock::now();
        continue;
      }
      if (got < 0 && errno == EINTR) continue;
      // EIO: no writer is left, so nothing more can come.
      if (!ended) outcome.status = wait_for(pid);
      break;
    }
    if (!ended) {
      int wait_status = 0;
      if (waitpid(pid, &wait_status, WNOHANG) == pid) {
        ended = true;
        outcome.status = exit_status(wait_status);
        quiet_since = Clock::now();
      }
    } else if (Clock::now() - quiet_since > std::chrono::seconds(2)) {
      break;
    }
  }
  ::close(terminal.master);
  return outcome;
}

}  // namespace

RunResult run_on_terminal(const fs::path& work_dir, const std::string& argv0, const std::vector<std::string>& args) {
  TempDir scratch;
  Command command = build_command(scratch.path(), argv0, args);
  const TerminalOutcome outcome = run_command_on_terminal(work_dir, command, 80, "", 600);
  RunResult result;
  result.status = outcome.status;
  result.out = without_control_sequences(outcome.received);
  return result;
}

WineConsoleResult run_in_wine_console(const fs::path& work_dir, const WineConsoleRun& run) {
  const std::string runner = env_or_empty("MT940CONV_RUNNER");
  if (!windows_target() || runner.empty())
    throw std::runtime_error("a Wine console needs a Windows program under Wine");
  Command command;
  command.file = runner;
  command.argv = {runner};
  command.argv.insert(command.argv.end(), run.args.begin(), run.args.end());
  std::vector<std::pair<std::string, std::string>> env = {{"WINEDEBUG", "-all"}, {"LC_ALL", "C.UTF-8"}};
  for (const auto& entry : run.env) {
    std::erase_if(env, [&](const auto& set) { return set.first == entry.first; });
    env.push_back(entry);
  }
  command.env = environment_with(env, {"WINEDEBUG"});
  const TerminalOutcome outcome =
      run_command_on_terminal(work_dir, command, run.columns, run.enter_after, run.timeout_seconds, run.input);
  WineConsoleResult result;
  result.status = outcome.status;
  result.screen = without_control_sequences(outcome.received);
  result.waited_for_enter = outcome.waited_for_enter;
  return result;
}

std::string wine_path(const fs::path& path) { return wine_path(path, '\\'); }

}  // namespace e2e
