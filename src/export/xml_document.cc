#include "export/xml_document.h"

#include <algorithm>

#include "common/text/number_text.h"
#include "common/text/plain_text.h"
#include "export/xml_check.h"
#include "export/xml_layout.h"

namespace exporter {
namespace {

constexpr ElementName kRootName{"Statements", mapping::kMaxDocumentKeys};
constexpr ElementName kStatementName{"Statement", mapping::kMaxDocumentKeys + 1};

// A number's text (common/text/number_text.h) is ASCII digits, a minus, a
// point and an exponent's "e" and sign: nothing to escape.
struct NumberText : common::PlainTextMaker {
  static common::PlainText of(std::string_view text) { return matched_plain_text(text); }
};

}  // namespace

template <XmlBackend Backend>
void XmlDocumentWriter<Backend>::begin_list() {
  if (item_names_.empty()) {
    structure_.start(kRootName);
    item_names_.push_back(kStatementName);
  } else {
    item_names_.push_back(pending_);  // a member's list: its items stand in the map's element
  }
}

template <XmlBackend Backend>
void XmlDocumentWriter<Backend>::end_list() {
  item_names_.pop_back();
  if (item_names_.empty()) structure_.end();
}

// Maps are the items of lists: statements and transactions.
template <XmlBackend Backend>
void XmlDocumentWriter<Backend>::begin_map() {
  structure_.start(item_names_.back());
}

template <XmlBackend Backend>
void XmlDocumentWriter<Backend>::end_map() {
  structure_.end();
}

template <XmlBackend Backend>
void XmlDocumentWriter<Backend>::number(double number) {
  char buffer[common::kNumberTextRoom];
  // The text never fills more than its room; saying so lets the compiler
  // see that the copy stays within the buffer.
  const auto size = static_cast<std::size_t>(common::write_number_text(buffer, number) - buffer);
  plain_text(NumberText::of({buffer, std::min(size, sizeof buffer)}));
}

template class XmlDocumentWriter<XmlLayoutWriter>;
template class XmlDocumentWriter<CompactLocator>;

}  // namespace exporter
