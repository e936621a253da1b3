// Line ends of text-mode output for the unit tests and the end-to-end
// runner (header only: the runner links no library).
#pragma once

#include <string>

namespace testing_support {

// `text` with every LF turned into CR LF.
inline std::string to_crlf(const std::string& text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

// `text` with each LF as the platform's line end in text mode.
inline std::string text_mode_lines(const std::string& text) {
#ifdef _WIN32
  return to_crlf(text);
#else
  return text;
#endif
}

}  // namespace testing_support
