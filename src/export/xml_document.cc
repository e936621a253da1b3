#include "export/xml_document.h"

#include "common/number_text.h"
#include "export/xml_check.h"
#include "export/xml_layout.h"

namespace exporter {

template <XmlBackend Backend>
void XmlDocumentWriter<Backend>::begin_list() {
  if (list_open_.empty()) {
    structure_.start("Statements");
    item_names_.push_back("Statement");
  } else {
    item_names_.push_back(pending_key_);  // a member's list: its items stand in the map's element
  }
  list_open_.push_back(true);
}

template <XmlBackend Backend>
void XmlDocumentWriter<Backend>::end_list() {
  item_names_.pop_back();
  list_open_.pop_back();
  if (list_open_.empty()) structure_.end();
}

template <XmlBackend Backend>
void XmlDocumentWriter<Backend>::begin_map() {
  structure_.start(value_name());
  list_open_.push_back(false);
}

template <XmlBackend Backend>
void XmlDocumentWriter<Backend>::end_map() {
  structure_.end();
  list_open_.pop_back();
}

template <XmlBackend Backend>
void XmlDocumentWriter<Backend>::number(double number) {
  char buffer[common::kNumberTextRoom];
  text({buffer, static_cast<std::size_t>(common::write_number_text(buffer, number) - buffer)});
}

template class XmlDocumentWriter<XmlLayoutWriter>;
template class XmlDocumentWriter<CompactLocator>;

}  // namespace exporter
