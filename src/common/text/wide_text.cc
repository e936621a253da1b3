/*
 * Converts in two calls of the same Windows function: the first, given no buffer, returns the size
 * needed, and the second fills a string of that size.
 */
#ifdef _WIN32

#include "common/text/wide_text.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

namespace common {
namespace {

int checked_size(std::size_t size) {
  // The API takes lengths as int, which a larger size would not fit.
  if (size > static_cast<std::size_t>(INT_MAX)) throw std::length_error("text too long for the Windows API");
  return static_cast<int>(size);
}

}  // namespace

std::wstring to_wide(std::string_view text) {
  // The API treats a length of 0 as an error, so empty text returns first.
  if (text.empty()) return {};
  const int size = checked_size(text.size());
  const int wide_size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), wide_size);
  return wide;
}

std::string to_utf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = checked_size(text.size());
  const int byte_size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(byte_size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), byte_size, nullptr, nullptr);
  return bytes;
}

}  // namespace common

#endif
