#ifdef _WIN32

#include "common/system/native_file.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "common/text/wide_text.h"

namespace common::native {
namespace {

// ReadFile and WriteFile take a DWORD count; stay well below its limit.
constexpr std::size_t kMaxTransfer = std::size_t{1} << 30;

HANDLE as_handle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

std::error_code error_of(DWORD number) { return {static_cast<int>(number), std::system_category()}; }

std::error_code last_error() { return error_of(::GetLastError()); }

std::error_code open_handle(const std::string& path, DWORD access, DWORD disposition, FileHandle& file) {
  // CreateFileW on the empty path reports ERROR_PATH_NOT_FOUND on some
  // versions and ERROR_INVALID_NAME on others; it names nothing, so it is missing.
  if (path.empty()) return error_of(ERROR_FILE_NOT_FOUND);
  // Other programs may read and write the file meanwhile, as with the C
  // runtime's _wopen: a statement open in an editor can still be converted.
  const HANDLE handle = ::CreateFileW(to_wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return last_error();
  file = reinterpret_cast<FileHandle>(handle);
  return {};
}

}  // namespace

bool is_not_found(std::error_code error) {
  // The errors that the C runtime, too, reports as ENOENT for a path: a
  // missing drive or network share is a missing folder on the path.
  if (error.category() != std::system_category()) return false;
  switch (static_cast<DWORD>(error.value())) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return true;
    default: return false;
  }
}

std::error_code open_for_reading(const std::string& path, FileHandle& file, std::size_t& size_hint) {
  size_hint = 0;
  // A folder fails here with ERROR_ACCESS_DENIED: without
  // FILE_FLAG_BACKUP_SEMANTICS CreateFileW opens no folder.
  if (const std::error_code error = open_handle(path, GENERIC_READ, OPEN_EXISTING, file)) return error;
  LARGE_INTEGER size;
  if (::GetFileSizeEx(as_handle(file), &size) && size.QuadPart > 0) {
    size_hint = static_cast<std::size_t>(size.QuadPart);
  }
  return {};
}

std::error_code read_some(FileHandle file, char* data, std::size_t size, std::size_t& got) {
  DWORD read = 0;
  if (!::ReadFile(as_handle(file), data, static_cast<DWORD>(std::min(size, kMaxTransfer)), &read, nullptr)) {
    const DWORD error = ::GetLastError();
    // The writing end of a pipe has closed: the end of the input.
    if (error == ERROR_BROKEN_PIPE) {
      got = 0;
      return {};
    }
    return error_of(error);
  }
  got = read;
  return {};
}

std::error_code open_for_writing(const std::string& path, FileHandle& file) {
  return open_handle(path, GENERIC_WRITE, CREATE_ALWAYS, file);
}

std::error_code write_all(FileHandle file, const char* data, std::size_t size) {
  while (size > 0) {
    DWORD written = 0;
    if (!::WriteFile(as_handle(file), data, static_cast<DWORD>(std::min(size, kMaxTransfer)), &written, nullptr)) {
      return last_error();
    }
    data += written;
    size -= written;
  }
  return {};
}

std::error_code close_file(FileHandle file) {
  return ::CloseHandle(as_handle(file)) ? std::error_code() : last_error();
}

std::string describe_system_error(std::error_code error) {
  wchar_t* buffer = nullptr;
  const DWORD length =
      ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, static_cast<DWORD>(error.value()), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  if (length == 0 || buffer == nullptr) return "Windows error " + std::to_string(error.value());
  std::wstring_view text(buffer, length);
  // The message table's texts end with ".\r\n"; the path follows after a
  // colon, as on other systems ("Access is denied: 'x.json'").
  while (!text.empty() && (text.back() <= L' ' || text.back() == L'.')) text.remove_suffix(1);
  std::string description = to_utf8(text);
  ::LocalFree(buffer);
  return description;
}

}  // namespace common::native

#endif
