// Hostile input, end to end (see hostile_input.h): input and output paths
// that cannot be read or written: folders, devices, FIFOs, unreadable files,
// read-only and full file systems, a file-size limit, standard output that
// fails.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "hostile_input.h"
#include "process.h"
#include "system_fixtures.h"

namespace e2e {
namespace {
namespace fs = std::filesystem;

bool posix_files() { return !windows_target(); }

#define SKIP_UNLESS_POSIX_FILES() \
  if (!posix_files()) GTEST_SKIP() << "needs POSIX files; the program under test is a Windows program"

// Statements whose output file is about `bytes` long in either format.
std::string statements_of_size(std::size_t bytes) {
  std::string text = kHead;
  for (std::size_t i = 0; text.size() * 4 < bytes; ++i) {
    text +=
        ":61:240315C" + std::to_string(i) + ",00NTRFREF\n:86:020 tyt: Zapłata za fakturę " + std::to_string(i) + "\n";
  }
  return text + kTail;
}

// --- Input paths -------------------------------------------------------------------------

TEST(InputPath, DirectoryDevNullAndDeviceError) {
  SKIP_UNLESS_POSIX_FILES();
  TempDir work;
  fs::create_directory(work.path() / "katalog");
  struct Case {
    std::string input;
    std::string error;
  };
  const Case cases[] = {
      {"katalog", "Błąd parsowania: Błąd odczytu pliku: Is a directory: 'katalog'\n"},
      {"/dev/null", "Błąd parsowania: Nie znaleziono żadnych wyciągów w pliku\n"},
      // Reading a process's own memory at offset 0 fails after the file has
      // opened: a read failure that no permission bit can fake or lift.
      {"/proc/self/mem", "Błąd parsowania: Błąd odczytu pliku: Input/output error: '/proc/self/mem'\n"},
  };
  for (const Case& c : cases) {
    const RunResult result = run_program(work.path(), "mt940conv", {c.input, "wynik.json"});
    EXPECT_EQ(1, result.status) << c.input;
    EXPECT_EQ(c.error, result.err);
    EXPECT_EQ("", result.out);
  }
  EXPECT_EQ(std::vector<fs::path>{work.path() / "katalog"},
            std::vector<fs::path>(fs::directory_iterator(work.path()), fs::directory_iterator()));
}

TEST(InputPath, NameTooLongAndSymbolicLinkLoop) {
  SKIP_UNLESS_POSIX_FILES();
  TempDir work;
  fs::create_symlink("petla", work.path() / "petla");
  const std::string long_name(5000, 'a');
  struct Case {
    std::string input;
    std::string error;
  };
  const Case cases[] = {
      {long_name, "Błąd parsowania: Błąd odczytu pliku: File name too long: '" + long_name + "'\n"},
      {"petla", "Błąd parsowania: Błąd odczytu pliku: Too many levels of symbolic links: 'petla'\n"},
  };
  for (const Case& c : cases) {
    const RunResult result = run_program(work.path(), "mt940conv", {c.input, "wynik.json"});
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(c.error, result.err);
  }
  EXPECT_FALSE(fs::exists(work.path() / "wynik.json"));
}

TEST(InputPath, FifoIsReadToItsEnd) {
  SKIP_UNLESS_POSIX_FILES();
  TempDir work;
  // Larger than a pipe's buffer, so that the reader must wait for more.
  std::string title;
  while (title.size() < 300'000) title += "Zapłata ";
  title.pop_back();
  const std::string statement = statement_with_title(title);
  ASSERT_EQ(0, ::mkfifo((work.path() / "kolejka").c_str(), 0600));
  std::thread writer(feed_fifo, work.path() / "kolejka", statement);
  const RunResult result = run_program(work.path(), "mt940conv", {"kolejka", "wynik.json"});
  writer.join();
  EXPECT_EQ(0, result.status) << result.err;
  EXPECT_EQ(success_lines(1, "wynik.json"), result.out);
  EXPECT_EQ(json_with_title(title), read_bytes(work.path() / "wynik.json"));
}

TEST(InputPath, FifoWithIllFormedUtf8IsDescribedWithoutASecondRead) {
  SKIP_UNLESS_POSIX_FILES();
  TempDir work;
  ASSERT_EQ(0, ::mkfifo((work.path() / "kolejka").c_str(), 0600));
  std::thread writer(feed_fifo, work.path() / "kolejka", ":20:X\r\n:86:ab\xC5");
  const RunResult result = run_program(work.path(), "mt940conv", {"kolejka", "wynik.json"});
  writer.join();
  EXPECT_EQ(1, result.status);
  EXPECT_EQ(decoding_error(0xC5, 13, "unexpected end of data", 2, 7), result.err);
  EXPECT_FALSE(fs::exists(work.path() / "wynik.json"));
}

// A folder for a test's files that every user may enter, so that the
// program can run as another user in it.
void open_to_all(const fs::path& folder) {
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
}

TEST(InputPath, UnreadableFile) {
  SKIP_UNLESS_POSIX_FILES();
  TempDir work;
  write_bytes(work.path() / "zablokowany.mt940", statement_with_title("Zapłata"));
  fs::permissions(work.path() / "zablokowany.mt940", fs::perms::none);
  RunResult result;
  if (::geteuid() != 0) {
    result = run_program(work.path(), "mt940conv", {"zablokowany.mt940", "wynik.json"});
  } else {
    // Root reads every file: run the program as the user "nobody" through
    // setpriv, by a runner script that the test writes.
    if (std::getenv("MT940CONV_RUNNER")) GTEST_SKIP() << "running as root under a runner already";
    if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "running as root and /usr/bin/setpriv is missing";
    TempDir scripts;
    open_to_all(scripts.path());
    open_to_all(work.path());
    const fs::path runner = scripts.path() / "as-nobody";
    write_bytes(runner, "#!/bin/sh\nexec /usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups \"$@\"\n");
    fs::permissions(runner, fs::perms::owner_all);
    ::setenv("MT940CONV_RUNNER", runner.c_str(), 1);
    result = run_program(work.path(), "mt940conv", {"zablokowany.mt940", "wynik.json"});
    ::unsetenv("MT940CONV_RUNNER");
    if (result.status != 1 && result.err.find("setpriv") != std::string::npos) {
      GTEST_SKIP() << "cannot run the program as nobody: " << result.err;
    }
  }
  EXPECT_EQ(1, result.status);
  EXPECT_EQ("Błąd parsowania: Błąd odczytu pliku: Permission denied: 'zablokowany.mt940'\n", result.err);
  EXPECT_FALSE(fs::exists(work.path() / "wynik.json"));
}

// --- Output paths -------------------------------------------------------------------------

TEST(OutputPath, DirectoryOrMissingFolderWritesNothing) {
  SKIP_UNLESS_POSIX_FILES();
  for (const char* format : {"json", "xml"}) {
    SCOPED_TRACE(format);
    TempDir work;
    write_bytes(work.path() / "wyciag.mt940", statement_with_title("Zapłata"));
    fs::create_directory(work.path() / "wynik");
    struct Case {
      std::string output;
      std::string error;
    };
    const Case cases[] = {
        {"wynik", "Nieoczekiwany błąd: Is a directory: 'wynik'\n"},
        {"brak/wynik.out", "Nieoczekiwany błąd: No such file or directory: 'brak/wynik.out'\n"},
        {"wyciag.mt940/wynik.out", "Nieoczekiwany błąd: Not a directory: 'wyciag.mt940/wynik.out'\n"},
        {std::string(5000, 'b'), "Nieoczekiwany błąd: File name too long: '" + std::string(5000, 'b') + "'\n"},
    };
    for (const Case& c : cases) {
      const RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", c.output, "--format", format});
      EXPECT_EQ(2, result.status);
      EXPECT_EQ("", result.out);
      EXPECT_EQ(c.error, result.err);
    }
    EXPECT_TRUE(fs::is_empty(work.path() / "wynik"));
    EXPECT_FALSE(fs::exists(work.path() / "brak"));
    EXPECT_EQ(1u, snapshot(work.path()).size());
  }
}

// The input is read whole before the output is written, so the output may
// replace the input itself, by any name.
TEST(OutputPath, SameFileAsTheInput) {
  SKIP_UNLESS_POSIX_FILES();
  const std::string statement = statements_of_size(3'000'000);
  for (const char* format : {"json", "xml"}) {
    SCOPED_TRACE(format);
    TempDir work;
    write_bytes(work.path() / "wyciag.mt940", statement);
    ASSERT_EQ(0, run_program(work.path(), "mt940conv", {"wyciag.mt940", "oczekiwany.out", "--format", format}).status);
    const std::string expected = read_bytes(work.path() / "oczekiwany.out");
    for (const char* output : {"wyciag.mt940", "./wyciag.mt940", "dowiazanie", "twarde"}) {
      SCOPED_TRACE(output);
      write_bytes(work.path() / "wyciag.mt940", statement);
      fs::remove(work.path() / "dowiazanie");
      fs::remove(work.path() / "twarde");
      fs::create_symlink("wyciag.mt940", work.path() / "dowiazanie");
      fs::create_hard_link(work.path() / "wyciag.mt940", work.path() / "twarde");
      const RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", output, "--format", format});
      EXPECT_EQ(0, result.status) << result.err;
      EXPECT_EQ(success_lines(1, output), result.out);
      EXPECT_EQ(expected, read_bytes(work.path() / "wyciag.mt940"));
    }
  }
}

TEST(OutputPath, ReadOnlyLocation) {
  SKIP_UNLESS_POSIX_FILES();
  TempDir work;
  write_bytes(work.path() / "wyciag.mt940", statement_with_title("Zapłata"));
  fs::create_directory(work.path() / "tylko");
  std::string error;
  std::unique_ptr<TmpfsMount> mount;
  if (::geteuid() != 0) {
    fs::permissions(work.path() / "tylko", fs::perms::owner_read | fs::perms::owner_exec);
    error = "Permission denied";
  } else {
    // Root ignores permission bits; a read-only file system stops it.
    mount = std::make_unique<TmpfsMount>(work.path() / "tylko", "size=64k,mode=0755");
    if (!mount->ok() || !mount->make_read_only()) {
      GTEST_SKIP() << "running as root and cannot mount a read-only tmpfs: " << mount->error();
    }
    error = "Read-only file system";
  }
  for (const char* format : {"json", "xml"}) {
    const RunResult result =
        run_program(work.path(), "mt940conv", {"wyciag.mt940", "tylko/wynik.out", "--format", format});
    EXPECT_EQ(2, result.status) << format;
    EXPECT_EQ("", result.out);
    EXPECT_EQ("Nieoczekiwany błąd: " + error + ": 'tylko/wynik.out'\n", result.err);
  }
  EXPECT_TRUE(fs::is_empty(work.path() / "tylko"));
}

// A full disk: every write to /dev/full fails. A small document is written
// only by the final flush when the file is closed, a larger one fails at a
// flush on the way.
TEST(FullDisk, DevFullFailsAtTheFinalFlushAndOnTheWay) {
  SKIP_UNLESS_POSIX_FILES();
  TempDir work;
  write_bytes(work.path() / "maly.mt940", statement_with_title("Zapłata"));
  write_bytes(work.path() / "duzy.mt940", statements_of_size(4'000'000));
  for (const char* input : {"maly.mt940", "duzy.mt940"}) {
    for (const char* format : {"json", "xml"}) {
      const RunResult result = run_program(work.path(), "mt940conv", {input, "/dev/full", "--format", format});
      EXPECT_EQ(2, result.status) << input << " " << format;
      EXPECT_EQ("", result.out);
      EXPECT_EQ("Nieoczekiwany błąd: No space left on device: '/dev/full'\n", result.err);
    }
  }
}

#ifdef MT940_FAILING_CLOSE
// The data reaches the file system only when the file is closed, and close()
// fails (as on a network file system): the run must not report success.
// The preloaded library makes close() fail for names ending in
// "-close-fails".
TEST(FullDisk, FailureOfCloseItselfIsReported) {
  SKIP_UNLESS_POSIX_FILES();
  if (std::getenv("MT940CONV_EXE") || std::getenv("MT940CONV_RUNNER")) GTEST_SKIP() << "runs the build's own program";
  TempDir work;
  write_bytes(work.path() / "wyciag.mt940", statement_with_title("Zapłata"));
  const std::string saved_preload = std::getenv("LD_PRELOAD") ? std::getenv("LD_PRELOAD") : "";
  const std::string saved_asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
  ::setenv("LD_PRELOAD", MT940_FAILING_CLOSE, 1);
#ifdef MT940CONV_DYNAMIC_PATH
  // The program is linked statically; its dynamically linked twin takes the library.
  ::setenv("MT940CONV_EXE", MT940CONV_DYNAMIC_PATH, 1);
#endif
  // A sanitizer build wants its runtime first among the loaded libraries.
  ::setenv("ASAN_OPTIONS", (saved_asan + (saved_asan.empty() ? "" : ":") + "verify_asan_link_order=0").c_str(), 1);
  std::vector<RunResult> results;
  for (const char* format : {"json", "xml"}) {
    results.push_back(run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik-close-fails", "--format", format}));
  }
  results.push_back(run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.json"}));
  saved_preload.empty() ? ::unsetenv("LD_PRELOAD") : ::setenv("LD_PRELOAD", saved_preload.c_str(), 1);
  saved_asan.empty() ? ::unsetenv("ASAN_OPTIONS") : ::setenv("ASAN_OPTIONS", saved_asan.c_str(), 1);
  ::unsetenv("MT940CONV_EXE");

  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(2, results[i].status) << i;
    EXPECT_EQ("", results[i].out);
    EXPECT_EQ("Nieoczekiwany błąd: Input/output error: 'wynik-close-fails'\n", results[i].err);
  }
  EXPECT_EQ(0, results[2].status) << "the library changes nothing else: " << results[2].err;
}
#endif

// The output file is complete before the success lines are printed; when
// they cannot be printed, the file stays and the run ends with status 2.
TEST(ConsoleOutput, SuccessLinesThatCannotBeWritten) {
  SKIP_UNLESS_POSIX_FILES();
  if (std::getenv("MT940CONV_EXE") || std::getenv("MT940CONV_RUNNER")) GTEST_SKIP() << "runs MT940CONV_PATH itself";
  TempDir work;
  write_bytes(work.path() / "wyciag.mt940", statement_with_title("Zapłata"));
  ASSERT_EQ(0, run_program(work.path(), "mt940conv", {"wyciag.mt940", "oczekiwany.json"}).status);

  const UnwritableOutputs outputs;
  ASSERT_GE(outputs.full(), 0);
  ASSERT_GE(outputs.broken_pipe(), 0);
  struct Case {
    int fd;
    std::string error;
  };
  const Case cases[] = {
      {outputs.full(), "Nieoczekiwany błąd: standard output: No space left on device\n"},
      {outputs.broken_pipe(), "Nieoczekiwany błąd: standard output: Broken pipe\n"},
  };
  for (const Case& c : cases) {
    fs::remove(work.path() / "wynik.json");
    const RunResult result = run_with_stdout(work.path(), c.fd, "mt940conv", {"wyciag.mt940", "wynik.json"});
    EXPECT_EQ(2, result.status);
    EXPECT_EQ(c.error, result.err);
    EXPECT_EQ(read_bytes(work.path() / "oczekiwany.json"), read_bytes(work.path() / "wynik.json"));
  }
}

// A help screen that cannot be written still ends the run with status 0,
// with nothing on standard error.
TEST(ConsoleOutput, HelpScreenThatCannotBeWritten) {
  SKIP_UNLESS_POSIX_FILES();
  if (std::getenv("MT940CONV_EXE") || std::getenv("MT940CONV_RUNNER")) GTEST_SKIP() << "runs MT940CONV_PATH itself";
  TempDir work;
  const UnwritableOutputs outputs;
  ASSERT_GE(outputs.full(), 0);
  ASSERT_GE(outputs.broken_pipe(), 0);
  for (const int fd : {outputs.full(), outputs.broken_pipe()}) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--help"}, std::vector<std::string>{"wyciag.mt940", "wynik.json", "-h"}}) {
      SCOPED_TRACE(args.back() + (fd == outputs.full() ? " to /dev/full" : " to a broken pipe"));
      const RunResult result = run_with_stdout(work.path(), fd, "mt940conv", args);
      EXPECT_EQ(0, result.status);
      EXPECT_EQ("", result.err);
    }
  }
}

// A small tmpfs that fills up part way: the document stops where the space
// ended, the run ends with status 2, and what is left is the start of the
// complete document.
TEST(FullDisk, SmallFileSystemLeavesTheStartOfTheDocument) {
  SKIP_UNLESS_POSIX_FILES();
  TempDir work;
  fs::create_directory(work.path() / "pelny");
  TmpfsMount mount(work.path() / "pelny", "size=64k");
  if (!mount.ok()) GTEST_SKIP() << "cannot mount a small tmpfs: " << mount.error();
  // 200 kB goes out at the final flush, 3 MB also at flushes on the way.
  for (const std::size_t size : {200'000, 3'000'000}) {
    write_bytes(work.path() / "wyciag.mt940", statements_of_size(size));
    for (const char* format : {"json", "xml"}) {
      SCOPED_TRACE(std::string(format) + " of about " + std::to_string(size) + " bytes");
      RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "pelny.out", "--format", format});
      ASSERT_EQ(0, result.status) << result.err;
      const std::string complete = read_bytes(work.path() / "pelny.out");

      result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "pelny/wynik.out", "--format", format});
      EXPECT_EQ(2, result.status);
      EXPECT_EQ("", result.out);
      EXPECT_EQ("Nieoczekiwany błąd: No space left on device: 'pelny/wynik.out'\n", result.err);
      const std::string left = read_bytes(work.path() / "pelny" / "wynik.out");
      EXPECT_LT(left.size(), complete.size());
      EXPECT_TRUE(complete.starts_with(left));
      fs::remove(work.path() / "pelny" / "wynik.out");
    }
  }
}

// A file-size limit (ulimit -f): a write beyond it fails like any other
// write instead of ending the program with SIGXFSZ, and what is left is the
// start of the complete document.
TEST(FullDisk, FileSizeLimitIsAWriteFailure) {
  SKIP_UNLESS_POSIX_FILES();
  TempDir work;
  constexpr rlim_t kLimit = 64 * 1024;
  for (const std::size_t size : {200'000, 3'000'000}) {
    write_bytes(work.path() / "wyciag.mt940", statements_of_size(size));
    for (const char* format : {"json", "xml"}) {
      SCOPED_TRACE(std::string(format) + " of about " + std::to_string(size) + " bytes");
      RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "pelny.out", "--format", format});
      ASSERT_EQ(0, result.status) << result.err;
      const std::string complete = read_bytes(work.path() / "pelny.out");

      // The limit is inherited by the program; this process writes no file
      // while it holds.
      rlimit saved{};
      ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &saved));
      rlimit limited = saved;
      limited.rlim_cur = kLimit;
      ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &limited));
      result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.out", "--format", format});
      ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &saved));

      EXPECT_EQ(2, result.status);
      EXPECT_EQ("", result.out);
      EXPECT_EQ("Nieoczekiwany błąd: File too large: 'wynik.out'\n", result.err);
      const std::string left = read_bytes(work.path() / "wynik.out");
      EXPECT_LE(left.size(), kLimit);
      EXPECT_TRUE(complete.starts_with(left));
      fs::remove(work.path() / "wynik.out");
    }
  }
}

}  // namespace
}  // namespace e2e
