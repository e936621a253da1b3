#include "common/text/line_ends.h"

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

std::size_t fold_line_ends(std::span<char> text) {
  if (text.empty()) return 0;  // no pointer to search
  char* const begin = text.data();
  char* const end = begin + text.size();
  char* cr = static_cast<char*>(std::memchr(begin, '\r', text.size()));
  if (cr == nullptr) return text.size();
  char* out = cr;
  for (char* in = cr; in != end;) {
    // `in` is at a CR: it becomes an LF, and the LF of a pair goes.
    *out++ = '\n';
    in += (in + 1 != end && in[1] == '\n') ? 2 : 1;
    char* next = static_cast<char*>(std::memchr(in, '\r', static_cast<std::size_t>(end - in)));
    if (next == nullptr) next = end;
    std::memmove(out, in, static_cast<std::size_t>(next - in));
    out += next - in;
    in = next;
  }
  return static_cast<std::size_t>(out - begin);
}

std::size_t line_number(std::string_view text, std::size_t offset) {
  const std::string_view before = text.substr(0, offset);
  return 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
}

}  // namespace common
