#include "export/xml_document.h"

#include "common/number_text.h"
#include "export/xml_check.h"
#include "export/xml_layout.h"
#include "export/xml_name.h"

namespace exporter {

template <XmlBackend Backend>
std::string_view XmlDocumentWriter<Backend>::value_name() const {
  return open_.back().is_list ? std::string_view(open_.back().item_name) : pending_name_;
}

template <XmlBackend Backend>
void XmlDocumentWriter<Backend>::begin_list() {
  if (open_.empty()) {
    structure_.start("Statements");
    open_.push_back({.is_list = true, .has_element = true, .item_name = "Statement", .is_document = true});
  } else if (!open_.back().is_list) {
    // A member's list: its items stand in the map's element, named from the key.
    open_.push_back({.is_list = true, .has_element = false, .item_name = std::string(pending_name_), .is_document = false});
  } else {
    const Container& around = open_.back();
    std::string name = around.is_document ? "item" : around.item_name;
    structure_.start(around.item_name);
    open_.push_back({.is_list = true, .has_element = true, .item_name = std::move(name), .is_document = false});
  }
}

template <XmlBackend Backend>
void XmlDocumentWriter<Backend>::begin_map() {
  structure_.start(value_name());
  open_.push_back({.is_list = false, .has_element = true, .item_name = {}, .is_document = false});
}

template <XmlBackend Backend>
void XmlDocumentWriter<Backend>::end_container() {
  if (open_.back().has_element) structure_.end();
  open_.pop_back();
}

template <XmlBackend Backend>
void XmlDocumentWriter<Backend>::key(std::string_view key) {
  if (is_xml_element_name_unchanged(key)) {
    pending_name_ = key;
  } else {
    renamed_ = xml_element_name(key);
    pending_name_ = renamed_;
  }
}

template <XmlBackend Backend>
void XmlDocumentWriter<Backend>::text(std::string_view text) {
  structure_.leaf(value_name(), text);
}

template <XmlBackend Backend>
void XmlDocumentWriter<Backend>::number(double number) {
  char buffer[common::kNumberTextRoom];
  text({buffer, static_cast<std::size_t>(common::write_number_text(buffer, number) - buffer)});
}

template <XmlBackend Backend>
void XmlDocumentWriter<Backend>::absent() {
  structure_.leaf(value_name(), {});
}

template class XmlDocumentWriter<XmlLayoutWriter>;
template class XmlDocumentWriter<CompactLocator>;

}  // namespace exporter
