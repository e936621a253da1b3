#include "common/console.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

#include "common/line_ends.h"
#include "common/wide_text.h"
#else
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

#include <algorithm>

namespace common {
namespace {

// The arguments as the C runtime gives them, the program name first.
std::vector<std::string> from_argv(int argc, char** argv) {
  std::vector<std::string> arguments(argv, argv + std::max(argc, 0));
  if (arguments.empty()) arguments.emplace_back();
  return arguments;
}

}  // namespace

#ifdef _WIN32

namespace {

std::error_code last_error() { return {static_cast<int>(::GetLastError()), std::system_category()}; }

HANDLE handle_of(ConsoleStream stream) {
  return ::GetStdHandle(stream == ConsoleStream::out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

}  // namespace

std::error_code write_console(ConsoleStream stream, std::string_view text) {
  const HANDLE handle = handle_of(stream);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return std::make_error_code(std::errc::bad_file_descriptor);
  // Line ends as a text-mode stream writes them, in a console and in a
  // redirected file alike: "mt940conv ... > log.txt" gives a Windows text file.
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  append_with_crlf(bytes, text);
  DWORD mode = 0;
  if (::GetConsoleMode(handle, &mode)) {
    // A console shows UTF-16 whatever its code page; UTF-8 bytes would come
    // out as mojibake on the usual Polish code page 852.
    const std::wstring wide = to_wide(bytes);
    std::size_t done = 0;
    while (done < wide.size()) {
      std::size_t chunk = std::min<std::size_t>(wide.size() - done, 16 * 1024);
      // Keep a surrogate pair (a character beyond U+FFFF) within one call.
      if (done + chunk < wide.size() && IS_HIGH_SURROGATE(wide[done + chunk - 1])) --chunk;
      DWORD written = 0;
      if (!::WriteConsoleW(handle, wide.data() + done, static_cast<DWORD>(chunk), &written, nullptr)) {
        return last_error();
      }
      done += written;
    }
    return {};
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data() + done, chunk, &written, nullptr)) return last_error();
    done += written;
  }
  return {};
}

void report_write_failures() {}  // both are ordinary write errors here

int console_columns() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (::GetConsoleScreenBufferInfo(handle_of(ConsoleStream::out), &info)) {
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    if (columns > 0) return columns;
  }
  return 80;
}

std::vector<std::string> command_line_arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) return from_argv(argc, argv);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(to_utf8(wide[i]));
  ::LocalFree(wide);
  if (arguments.empty()) arguments.emplace_back();
  return arguments;
}

#else

std::error_code write_console(ConsoleStream stream, std::string_view text) {
  const int fd = stream == ConsoleStream::out ? STDOUT_FILENO : STDERR_FILENO;
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return {errno, std::generic_category()};
    }
    if (written == 0) return std::make_error_code(std::errc::io_error);
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

void report_write_failures() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);  // write() then fails with EFBIG, "File too large"
}

int console_columns() {
  struct winsize size {};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

std::vector<std::string> command_line_arguments(int argc, char** argv) { return from_argv(argc, argv); }

#endif

}  // namespace common
