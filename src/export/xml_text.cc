#include "export/xml_text.h"

#include "common/byte_copy.h"
#include "common/byte_scan.h"

namespace exporter {
namespace {

// The bytes that an element's text escapes (xml_needs_escape).
using EscapedBytes = common::byte_scan::BytesBelowOr<0, '&', '<', '>', '"'>;

}  // namespace

char* write_xml_text(char* out, std::string_view text) {
  // Texts rarely hold a byte to escape: one look decides, and the text is
  // copied whole.
  if (!xml_needs_escape(text)) return common::copy_bytes(out, text);
  std::size_t run_start = 0;
  for (std::size_t i = EscapedBytes::find(text, 0); i < text.size(); i = EscapedBytes::find(text, i + 1)) {
    const char c = text[i];
    out = common::copy_bytes(out, text.substr(run_start, i - run_start));
    run_start = i + 1;
    switch (c) {
      case '&': out = common::copy_bytes(out, "&amp;"); break;
      case '<': out = common::copy_bytes(out, "&lt;"); break;
      case '>': out = common::copy_bytes(out, "&gt;"); break;
      default: out = common::copy_bytes(out, "&quot;"); break;  // '"'
    }
  }
  return common::copy_bytes(out, text.substr(run_start));
}

}  // namespace exporter
