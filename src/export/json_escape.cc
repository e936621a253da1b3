#include "export/json_escape.h"

#include "common/byte_copy.h"
#include "common/byte_scan.h"

namespace exporter {
namespace {

// Stops at the bytes that a JSON string escapes: the control characters
// below U+0020, the quote and the backslash.
constexpr auto find_escaped_byte = common::byte_scan::find_first_of<0x20, '"', '\\'>;

}  // namespace

char* write_json_string(char* out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  *out++ = '"';
  // Copy the runs between characters that need an escape in one piece each.
  std::size_t run_start = 0;
  for (std::size_t i = find_escaped_byte(text, 0); i < text.size(); i = find_escaped_byte(text, i + 1)) {
    const auto c = static_cast<unsigned char>(text[i]);
    out = common::copy_bytes(out, text.substr(run_start, i - run_start));
    run_start = i + 1;
    *out++ = '\\';
    switch (c) {
      case '"': *out++ = '"'; break;
      case '\\': *out++ = '\\'; break;
      case '\b': *out++ = 'b'; break;
      case '\t': *out++ = 't'; break;
      case '\n': *out++ = 'n'; break;
      case '\f': *out++ = 'f'; break;
      case '\r': *out++ = 'r'; break;
      default: {
        const char escape[] = {'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
        out = common::copy_bytes(out, {escape, sizeof escape});
      }
    }
  }
  out = common::copy_bytes(out, text.substr(run_start));
  *out++ = '"';
  return out;
}

}  // namespace exporter
