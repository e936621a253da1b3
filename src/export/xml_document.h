// XmlDocumentWriter: writes a document (common/document_writer.h) as the
// elements of the XML file of the import, through an XmlBackend:
// - the document, a list of statements, is the root "Statements" holding
//   one "Statement" element per statement;
// - a map gives one child per member, named from its key (xml_name.h), or
//   one child per item when the member's value is a list: list items get no
//   wrapping element, so the transactions of a statement are "ntry"
//   elements directly in it, and an empty list gives none;
// - a list that is itself an item gives elements named like the items
//   around it, nested in each other ("item" in a statement);
// - a text is the element's text, a number its number text ("inf", "-inf"
//   and "nan" included), an absent value an empty element.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "export/xml_structure.h"

namespace exporter {

template <XmlBackend Backend>
class XmlDocumentWriter {
 public:
  explicit XmlDocumentWriter(Backend& backend) : structure_(backend) {}

  void begin_list();
  void end_list() { end_container(); }
  void begin_map();
  void end_map() { end_container(); }
  void key(std::string_view key);
  void text(std::string_view text);
  void number(double number);
  void absent();

 private:
  // An open list or map and what its values become.
  struct Container {
    bool is_list = false;
    bool has_element = false;  // the container fills an element of its own, closed with it
    std::string item_name;     // a list's items are elements of this name
    bool is_document = false;  // the root list: lists in its items name theirs "item"
  };

  // The element name of the next value: the pending key's, or the items' of the open list.
  std::string_view value_name() const;
  void end_container();

  XmlStructure<Backend> structure_;
  std::vector<Container> open_;
  std::string_view pending_name_;  // the element name of the last key
  std::string renamed_;            // storage of a name that the name rule changed
};

}  // namespace exporter
