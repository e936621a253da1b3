#include "process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace e2e {
namespace fs = std::filesystem;

std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "mt940_e2e_XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Give back permissions that a test took away, so everything can go.
  for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(path_, ignored);
}

bool windows_target() {
  const char* exe = std::getenv("MT940CONV_EXE");
  if (!exe) return false;
  const std::string name = exe;
  return name.size() >= 4 && name.compare(name.size() - 4, 4, ".exe") == 0;
}

RunResult run_program(const fs::path& work_dir, const std::string& argv0, const std::vector<std::string>& args) {
  const char* exe_env = std::getenv("MT940CONV_EXE");
  const char* runner_env = std::getenv("MT940CONV_RUNNER");
  const std::string exe = exe_env && *exe_env ? exe_env : MT940CONV_PATH;

  std::vector<std::string> argv_text;
  std::string file_to_run = exe;
  if (runner_env && *runner_env) {
    file_to_run = runner_env;
    argv_text = {runner_env, exe};  // the runner gives the program its own argv[0]
  } else {
    argv_text = {argv0};
  }
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& arg : argv_text) argv.push_back(arg.data());
  argv.push_back(nullptr);

  TempDir streams;
  const fs::path out_path = streams.path() / "stdout";
  const fs::path err_path = streams.path() / "stderr";

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

  // posix_spawn has no working-directory action in glibc 2.36; change the
  // test's own directory around the spawn (the tests run one at a time).
  const fs::path previous = fs::current_path();
  fs::current_path(work_dir);
  pid_t pid = 0;
  const bool runs_by_path = file_to_run.find('/') == std::string::npos;
  const int rc = runs_by_path ? posix_spawnp(&pid, file_to_run.c_str(), &actions, nullptr, argv.data(), environ)
                              : posix_spawn(&pid, file_to_run.c_str(), &actions, nullptr, argv.data(), environ);
  fs::current_path(previous);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + file_to_run);

  int wait_status = 0;
  while (waitpid(pid, &wait_status, 0) < 0) {
  }
  RunResult result;
  result.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
  result.out = read_bytes(out_path);
  result.err = read_bytes(err_path);
  return result;
}

}  // namespace e2e
