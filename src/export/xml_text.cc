#include "export/xml_text.h"

#include <cstring>

#include "common/byte_scan.h"

namespace exporter {
namespace {

char* copy(char* out, std::string_view bytes) {
  std::memcpy(out, bytes.data(), bytes.size());
  return out + bytes.size();
}

}  // namespace

char* write_xml_text(char* out, std::string_view text) {
  std::size_t run_start = 0;
  for (std::size_t i = common::byte_scan::find_first_of<0, '&', '<', '>', '"', '\r'>(text, 0); i < text.size();
       i = common::byte_scan::find_first_of<0, '&', '<', '>', '"', '\r'>(text, i + 1)) {
    const char c = text[i];
    out = copy(out, text.substr(run_start, i - run_start));
    run_start = i + 1;
    switch (c) {
      case '&': out = copy(out, "&amp;"); break;
      case '<': out = copy(out, "&lt;"); break;
      case '>': out = copy(out, "&gt;"); break;
      case '"': out = copy(out, "&quot;"); break;
      default:  // CR: the LF of a CR LF pair follows in the next run
        if (i + 1 == text.size() || text[i + 1] != '\n') *out++ = '\n';
    }
  }
  return copy(out, text.substr(run_start));
}

}  // namespace exporter
