// XmlDocumentWriter: writes the mapped document (common/document_writer.h)
// as the elements of the XML file of the import, through an XmlBackend:
// - the document, a list of statements, is the root "Statements" holding
//   one "Statement" element per statement;
// - a map member gives one child named as its key (xml_name.h): a text is
//   the element's text, a number its number text;
// - a member whose value is a list gives one child per item, each named as
//   the member's key, with no wrapping element: the transactions of a
//   statement are "ntry" elements directly in it, and an empty list gives
//   none.
// The mapped document holds nothing else: no absent values, no lists in
// lists.
#pragma once

#include <string_view>
#include <vector>

#include "export/xml_structure.h"

namespace exporter {

template <XmlBackend Backend>
class XmlDocumentWriter {
 public:
  explicit XmlDocumentWriter(Backend& backend) : structure_(backend) {}

  void begin_list();
  void end_list();
  void begin_map();
  void end_map();
  // The keys are the mapping table's, valid for the whole document.
  void key(std::string_view key) { pending_key_ = key; }
  void text(std::string_view text) { structure_.leaf(value_name(), text); }
  void number(double number);

 private:
  // The element name of the next value: the items' of the innermost open
  // list when a list is innermost, else the last key's.
  std::string_view value_name() const { return list_open_.back() ? item_names_.back() : pending_key_; }

  XmlStructure<Backend> structure_;
  std::vector<std::string_view> item_names_;  // of the open lists, outermost first
  std::vector<bool> list_open_;               // whether each open container is a list
  std::string_view pending_key_;
};

}  // namespace exporter
