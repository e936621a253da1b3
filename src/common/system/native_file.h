// The operating system's file calls beneath file_io: descriptors on POSIX
// systems, HANDLEs through the wide-character calls on Windows (so a path
// never passes through the ANSI code page). Paths are UTF-8.
//
// Every call returns the system's own error code, empty on success: errno on
// POSIX, GetLastError() on Windows. describe_system_error() turns one into
// the system's description; is_not_found() tells a missing file or folder
// from every other failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <system_error>

namespace common::native {

// A descriptor, or a HANDLE on Windows (INVALID_HANDLE_VALUE is -1 too).
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// True when `error` says that the file or a folder on its path does not
// exist: ENOENT; on Windows ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, and
// for a drive or network share that is not there ERROR_INVALID_DRIVE,
// ERROR_BAD_NETPATH, ERROR_BAD_NET_NAME. An invalid name is no missing file.
bool is_not_found(std::error_code error);

// Opens an existing file for reading. The empty path fails as missing; a
// folder fails (EISDIR on POSIX; ERROR_ACCESS_DENIED, as Windows itself
// refuses, on Windows). `size_hint` receives the size that the system
// reports, or 0 when it knows none; it is only a hint (pipes, /proc).
std::error_code open_for_reading(const std::string& path, FileHandle& file, std::size_t& size_hint);

// Reads at most `size` bytes into `data`; `got` is 0 at the end of the file.
std::error_code read_some(FileHandle file, char* data, std::size_t size, std::size_t& got);

// Creates `path`, or truncates an existing file, for writing.
std::error_code open_for_writing(const std::string& path, FileHandle& file);

// Writes all `size` bytes of `data`.
std::error_code write_all(FileHandle file, const char* data, std::size_t size);

std::error_code close_file(FileHandle file);

// The system's description of `error`, without a final full stop or line
// break: "No such file or directory", or on Windows the text of the
// system's message table in the user's language ("Access is denied").
std::string describe_system_error(std::error_code error);

}  // namespace common::native
