#include "export/xml_text.h"

#include "common/byte_scan.h"

namespace exporter {

void append_xml_text(std::string& out, std::string_view text) {
  std::size_t run_start = 0;
  for (std::size_t i = common::byte_scan::find_first_of<0, '&', '<', '>', '"', '\r'>(text, 0); i < text.size();
       i = common::byte_scan::find_first_of<0, '&', '<', '>', '"', '\r'>(text, i + 1)) {
    const char c = text[i];
    out.append(text.data() + run_start, i - run_start);
    run_start = i + 1;
    switch (c) {
      case '&': out.append("&amp;"); break;
      case '<': out.append("&lt;"); break;
      case '>': out.append("&gt;"); break;
      case '"': out.append("&quot;"); break;
      default:  // CR: the LF of a CR LF pair follows in the next run
        if (i + 1 == text.size() || text[i + 1] != '\n') out.push_back('\n');
    }
  }
  out.append(text.data() + run_start, text.size() - run_start);
}

}  // namespace exporter
