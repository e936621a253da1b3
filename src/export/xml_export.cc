// Placeholder until the XML export lands.
#include "export/xml_export.h"

#include <stdexcept>

namespace exporter {
void _dict_to_xml(const common::OutputValue&, XmlElement&, std::optional<std::string_view>) {
  throw std::logic_error("not implemented");
}
void export_to_xml(const std::vector<common::OutputValue>&, const std::string&) {
  throw std::logic_error("not implemented");
}
}  // namespace exporter
