/*
 * Escapes a text in one pass: stretches without escaped bytes are copied whole, and an entity goes
 * in place of each escaped byte.
 */
#include "export/xml_text.h"

#include "common/scan/scan.h"

namespace exporter {

char* write_xml_text(char* out, std::string_view text) {
  using common::scan::copy_bytes;
  using EscapedBytes = XmlEscapedBytes;
  std::size_t run_start = 0;
  for (std::size_t i = EscapedBytes::find(text, 0); i < text.size(); i = EscapedBytes::find(text, i + 1)) {
    const char c = text[i];
    out = copy_bytes(out, text.substr(run_start, i - run_start));
    // For "a<b", i is 1: "a" is copied, run_start becomes 2, "&lt;" follows, and the final copy
    // adds "b".
    run_start = i + 1;
    switch (c) {
      case '&': out = copy_bytes(out, "&amp;"); break;
      case '<': out = copy_bytes(out, "&lt;"); break;
      case '>': out = copy_bytes(out, "&gt;"); break;
      default: out = copy_bytes(out, "&quot;"); break;  // '"'
    }
  }
  return copy_bytes(out, text.substr(run_start));
}

}  // namespace exporter
