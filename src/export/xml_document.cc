#include "export/xml_document.h"

#include <algorithm>

#include "common/text/number_text.h"
#include "export/xml_check.h"
#include "export/xml_layout.h"

namespace exporter {
namespace {

constexpr ElementName kRootName{"Statements", mapping::kMaxDocumentKeys};
constexpr ElementName kStatementName{"Statement", mapping::kMaxDocumentKeys + 1};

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
  plain_text({buffer, std::min(size, sizeof buffer)});
}

template class XmlDocumentWriter<XmlLayoutWriter>;
template class XmlDocumentWriter<CompactLocator>;

}  // namespace exporter
