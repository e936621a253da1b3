// XmlDocumentWriter: writes the mapped document (mapping/document_writer.h)
// as the elements of the XML file of the import, through an XmlBackend:
// - the document, a list of statements, is the root "Statements" holding
//   one "Statement" element per statement;
// - a map member gives one child named as its key (xml_name.h): a text is
//   the element's text, a number its number text;
// - a member whose value is a list gives one child per item, each named as
//   the member's key, with no wrapping element: the transactions of a
//   statement are "ntry" elements directly in it, and an empty list gives
//   none.
// The mapped document holds nothing else: no lists in lists, no texts or
// numbers as items of a list.
#pragma once

#include <string_view>
#include <vector>

#include "common/text/plain_text.h"
#include "export/xml_structure.h"
#include "mapping/document_writer.h"

namespace exporter {

template <XmlBackend Backend>
class XmlDocumentWriter {
 public:
  explicit XmlDocumentWriter(Backend& backend) : structure_(backend) { item_names_.reserve(kReservedXmlDepth); }

  void begin_list();
  void end_list();
  void begin_map();
  void end_map();
  void key(mapping::DocumentKey key) { pending_ = {key.text, key.number}; }
  void text(std::string_view text) { structure_.leaf(pending_, text, false); }
  void plain_text(const common::PlainText& text) { structure_.leaf(pending_, text.view(), true); }
  void number(double number);

 private:
  XmlStructure<Backend> structure_;
  std::vector<ElementName> item_names_;  // of the open lists, outermost first
  ElementName pending_;                  // the name of the last key
};

}  // namespace exporter
