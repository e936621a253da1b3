#include <vector>

#include "export/xml_export.h"
#include "export/xml_structure.h"

namespace exporter {
namespace {

// Builds elements under `root` from XmlStructure's start/text/end calls.
class ElementFiller {
 public:
  explicit ElementFiller(XmlElement& root) : open_{&root} {}

  void start(std::string_view name) {
    // Only the open element's children grow, so the pointers to its
    // ancestors stay valid.
    XmlElement& child = open_.back()->children.emplace_back();
    child.name = name;
    open_.push_back(&child);
  }
  void text(std::string_view text) { open_.back()->text = text; }
  void end() { open_.pop_back(); }

 private:
  std::vector<XmlElement*> open_;
};

}  // namespace

void _dict_to_xml(const common::OutputValue& data, XmlElement& parent, std::optional<std::string_view> parent_key) {
  ElementFiller filler(parent);
  _dict_to_xml(data, filler, parent_key);
}

}  // namespace exporter
