#include "export/xml_text.h"

#include "common/byte_copy.h"
#include "common/byte_scan.h"

namespace exporter {
namespace {

// Stops at the bytes that the text of an element does not carry as they
// are: & < > " and CR.
constexpr auto find_escaped_byte = common::byte_scan::find_first_of<0, '&', '<', '>', '"', '\r'>;

}  // namespace

char* write_xml_text(char* out, std::string_view text) {
  std::size_t run_start = 0;
  for (std::size_t i = find_escaped_byte(text, 0); i < text.size(); i = find_escaped_byte(text, i + 1)) {
    const char c = text[i];
    out = common::copy_bytes(out, text.substr(run_start, i - run_start));
    run_start = i + 1;
    switch (c) {
      case '&': out = common::copy_bytes(out, "&amp;"); break;
      case '<': out = common::copy_bytes(out, "&lt;"); break;
      case '>': out = common::copy_bytes(out, "&gt;"); break;
      case '"': out = common::copy_bytes(out, "&quot;"); break;
      default:  // CR: the LF of a CR LF pair follows in the next run
        if (i + 1 == text.size() || text[i + 1] != '\n') *out++ = '\n';
    }
  }
  return common::copy_bytes(out, text.substr(run_start));
}

}  // namespace exporter
