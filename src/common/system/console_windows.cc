#ifdef _WIN32

#include "common/system/console.h"

// windows.h first: shellapi.h needs its declarations.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>

#include "common/system/native_file.h"
#include "common/text/line_ends.h"
#include "common/text/wide_text.h"

namespace common {
namespace {

std::error_code system_error_code(DWORD error) { return {static_cast<int>(error), std::system_category()}; }

HANDLE handle_of(ConsoleStream stream) {
  return ::GetStdHandle(stream == ConsoleStream::out ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

// A console shows UTF-16 whatever its code page; UTF-8 bytes would come out
// as mojibake on the usual Polish code page 852.
std::error_code write_to_console(HANDLE handle, std::string_view bytes) {
  const std::wstring wide = to_wide(bytes);
  std::size_t done = 0;
  while (done < wide.size()) {
    std::size_t chunk = std::min<std::size_t>(wide.size() - done, 16 * 1024);
    // Keep a surrogate pair (a character beyond U+FFFF) within one call.
    if (done + chunk < wide.size() && IS_HIGH_SURROGATE(wide[done + chunk - 1])) --chunk;
    DWORD written = 0;
    if (!::WriteConsoleW(handle, wide.data() + done, static_cast<DWORD>(chunk), &written, nullptr)) {
      return system_error_code(::GetLastError());
    }
    done += written;
  }
  return {};
}

}  // namespace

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
  if (wide == nullptr) return detail::arguments_from_argv(argc, argv);
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(to_utf8(wide[i]));
  ::LocalFree(wide);
  if (arguments.empty()) arguments.emplace_back();
  return arguments;
}

ConsoleFacts console_facts() {
  ConsoleFacts facts;
  DWORD processes[2];
  // The count of all processes on the console, also when more than fit.
  facts.processes = ::GetConsoleProcessList(processes, 2);
  DWORD mode = 0;
  facts.input_is_console = ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
  return facts;
}

void wait_for_enter() {
  const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  wchar_t c = 0;
  DWORD read = 0;
  while (::ReadConsoleW(input, &c, 1, &read, nullptr) && read == 1 && c != L'\r' && c != L'\n') {
  }
}

namespace detail {

std::error_code write_all(ConsoleStream stream, std::string_view text) {
  const HANDLE handle = handle_of(stream);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return std::make_error_code(std::errc::bad_file_descriptor);
  // Line ends as a text-mode stream writes them, in a console and in a
  // redirected file alike: "mt940conv ... > log.txt" gives a Windows text file.
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  append_with_crlf(bytes, text);
  DWORD mode = 0;
  if (::GetConsoleMode(handle, &mode)) return write_to_console(handle, bytes);
  return native::write_all(reinterpret_cast<native::FileHandle>(handle), bytes.data(), bytes.size());
}

}  // namespace detail
}  // namespace common

#endif
