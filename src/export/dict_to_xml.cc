#include "common/number_text.h"
#include "export/xml_document.h"
#include "export/xml_export.h"

namespace exporter {

void _dict_to_xml(const common::OutputValue& data, XmlElement& parent, std::optional<std::string_view> parent_key) {
  if (data.is_map() || data.is_list()) {
    for_each_child(data, parent_key, [&parent](const std::string& name, const common::OutputValue& value) {
      XmlElement& child = parent.children.emplace_back();
      child.name = name;
      _dict_to_xml(value, child, name);
    });
  } else if (data.is_text()) {
    parent.text = data.text();
  } else if (data.is_number()) {
    // Infinity and not-a-number come out as "inf", "-inf" and "nan".
    parent.text.clear();
    common::append_number_text(parent.text, data.number());
  } else {
    parent.text.clear();
  }
}

}  // namespace exporter
