// export_to_xml: writes the output tree as the XML file of the import.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/output_value.h"

namespace exporter {

// An element of the XML document: a name, a text and child elements.
struct XmlElement {
  std::string name;
  std::string text;
  std::vector<XmlElement> children;
};

// Fills `parent` from `data`: a map gives one child per member (one per item
// for a list member), a list one child per item named after `parent_key`
// ("item" without one), a text or number the element's text.
void _dict_to_xml(const common::OutputValue& data, XmlElement& parent,
                  std::optional<std::string_view> parent_key = std::nullopt);

// Checks every text for characters that XML 1.0 forbids before the file is
// opened (a failure creates no file and leaves an existing one unchanged),
// then writes the indented document with LF line ends and a final LF.
void export_to_xml(const std::vector<common::OutputValue>& data, const std::string& filepath);

}  // namespace exporter
