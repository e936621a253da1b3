#include "export/json_escape.h"

#include "common/byte_copy.h"
#include "common/byte_scan.h"

namespace exporter {
namespace {

// The bytes that a JSON string escapes (json_needs_escape).
using EscapedBytes = common::byte_scan::BytesBelowOr<0x20, '"', '\\'>;

}  // namespace

char* write_json_escaped(char* out, std::string_view text) {
  // Texts rarely hold a byte to escape: one look decides, and the text is
  // copied whole.
  if (!json_needs_escape(text)) return common::copy_bytes(out, text);
  static constexpr char kHex[] = "0123456789abcdef";
  // Copy the runs between characters that need an escape in one piece each.
  std::size_t run_start = 0;
  for (std::size_t i = EscapedBytes::find(text, 0); i < text.size(); i = EscapedBytes::find(text, i + 1)) {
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
  return common::copy_bytes(out, text.substr(run_start));
}

}  // namespace exporter
