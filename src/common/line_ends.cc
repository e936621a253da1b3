#include "common/line_ends.h"

#include <algorithm>
#include <cstring>

namespace common {

void append_with_crlf(std::string& out, std::string_view text) {
  // Copy the runs between line feeds whole: JSON output is mostly long runs
  // of indentation and values, and memchr finds the next LF quickly.
  const char* begin = text.data();
  const char* const end = begin + text.size();
  while (begin != end) {
    const void* found = std::memchr(begin, '\n', static_cast<std::size_t>(end - begin));
    if (found == nullptr) {
      out.append(begin, end);
      return;
    }
    const char* line_feed = static_cast<const char*>(found);
    out.append(begin, line_feed);
    out.append("\r\n", 2);
    begin = line_feed + 1;
  }
}

std::size_t line_number(std::string_view text, std::size_t offset) {
  const std::string_view before = text.substr(0, offset);
  return 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
}

}  // namespace common
