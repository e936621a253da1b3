// The structure of the XML document, shared by the writer and by the check
// that locates a forbidden character: which child elements a value gives,
// and the document walked one element at a time.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/output_value.h"
#include "export/xml_export.h"
#include "export/xml_name.h"

namespace exporter {

// Calls visit(name, value) for each child element that filling an element
// from `data` gives, in document order: for a map one per member, or one per
// item when the member's value is a list; for a list one per item, named
// after `parent_key` or "item". Texts, numbers and absent values give none.
template <class Visit>
void for_each_child(const common::OutputValue& data, std::optional<std::string_view> parent_key, Visit&& visit) {
  if (data.is_map()) {
    for (const auto& [key, value] : data.map()) {
      const std::string name = xml_element_name(key);
      if (value.is_list()) {
        for (const auto& item : value.list()) visit(name, item);
      } else {
        visit(name, value);
      }
    }
  } else if (data.is_list()) {
    const std::string name = parent_key && !parent_key->empty() ? std::string(*parent_key) : std::string("item");
    for (const auto& item : data.list()) visit(name, item);
  }
}

// Whether filling an element from `data` gives at least one child element.
inline bool has_children(const common::OutputValue& data) {
  if (data.is_list()) return !data.list().empty();
  if (!data.is_map()) return false;
  for (const auto& member : data.map()) {
    if (!member.second.is_list() || !member.second.list().empty()) return true;
  }
  return false;
}

// Walks the document of `data` (root "Statements", one "Statement" per
// item) and hands it to `sink` in document order: sink.open(name, depth) and
// sink.close(name, depth) for the root and each statement that has children,
// sink.element(element, depth) for every other element, built whole by
// _dict_to_xml. Only one field or transaction of a statement is held as
// elements at a time. The element handed over is only valid during the call.
template <class Sink>
void walk_document(const std::vector<common::OutputValue>& data, Sink& sink) {
  XmlElement element;
  if (data.empty()) {
    element.name = "Statements";
    sink.element(element, 0);
    return;
  }
  sink.open("Statements", 0);
  for (const auto& statement : data) {
    if (!has_children(statement)) {
      element = XmlElement{"Statement", {}, {}};
      _dict_to_xml(statement, element);
      sink.element(element, 1);
      continue;
    }
    sink.open("Statement", 1);
    for_each_child(statement, std::nullopt, [&](const std::string& name, const common::OutputValue& value) {
      // One element reused for every child keeps its vector's storage.
      element.name = name;
      element.text.clear();
      element.children.clear();
      _dict_to_xml(value, element, name);
      sink.element(element, 2);
    });
    sink.close("Statement", 1);
  }
  sink.close("Statements", 0);
}

}  // namespace exporter
