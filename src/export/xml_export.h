// export_to_xml: writes the output tree as the XML file of the import.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/output_value.h"
#include "common/statement_sink.h"

namespace exporter {

// An element of the XML document: a name, a text and child elements.
struct XmlElement {
  std::string name;
  std::string text;
  std::vector<XmlElement> children;
};

// Fills `parent` from `data`: a map gives one child per member (one per item
// for a list member, none for an empty list), named from the key by
// xml_element_name (xml_name.h); a list one child per item named after
// `parent_key` ("item" without one); a text, a number (its number text;
// "inf", "-inf", "nan") or an absent value (empty) the element's text. Each
// child is filled from its value with its own name as parent key.
void _dict_to_xml(const common::OutputValue& data, XmlElement& parent,
                  std::optional<std::string_view> parent_key = std::nullopt);

// Checks every text for characters that XML 1.0 forbids before the file is
// opened, then writes the indented document with LF line ends and a final
// LF; a CR LF pair or a lone CR in a text is written as one LF.
// Throws std::runtime_error "not well-formed (invalid token): line L, column
// C (...)" for a forbidden character (xml_check.h): no file is created and an
// existing one is left unchanged. Throws common::FileError when the file
// cannot be opened or written; a failure while writing leaves the file
// incomplete.
void export_to_xml(const std::vector<common::OutputValue>& data, const std::string& filepath);

// The same for a list of statements that `produce` streams: the same bytes as
// for the tree of those statements, without ever holding that tree. The
// statements are produced twice, once for the check and once for the file
// (three times when the check fails, to locate the character).
void export_to_xml(const common::StatementProducer& produce, const std::string& filepath);

}  // namespace exporter
