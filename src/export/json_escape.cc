/*
 * Finds the next byte that needs an escape, copies the run before it unchanged, writes the escape,
 * and after the last one copies the tail.
 */
#include "export/json_escape.h"

#include "common/scan/scan.h"

namespace exporter {

char* write_json_escaped(char* out, std::string_view text) {
  using common::scan::copy_bytes;
  using EscapedBytes = JsonEscapedBytes;
  static constexpr char kHex[] = "0123456789abcdef";
  // Copy the runs between characters that need an escape in one piece each.
  std::size_t run_start = 0;
  for (std::size_t i = EscapedBytes::find(text, 0); i < text.size(); i = EscapedBytes::find(text, i + 1)) {
    const auto c = static_cast<unsigned char>(text[i]);
    out = copy_bytes(out, text.substr(run_start, i - run_start));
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
        out = copy_bytes(out, {escape, sizeof escape});
      }
    }
  }
  return copy_bytes(out, text.substr(run_start));
}

}  // namespace exporter
