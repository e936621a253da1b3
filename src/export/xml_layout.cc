#include "export/xml_layout.h"

namespace exporter {
XmlLayoutWriter::XmlLayoutWriter(common::OutputFile& file) : file_(file) {
  file_.append("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
}

const XmlLayoutWriter::Tags& XmlLayoutWriter::make_tags(ElementName name, std::size_t depth) {
  Tags& tags = tags_[name.number];
  const std::size_t indent = 2 * depth;
  tags.start.make("", indent, "<", name.text, ">");
  tags.end.make("", 0, "</", name.text, ">\n");
  tags.open_line.make("", indent, "<", name.text, ">\n");
  tags.close_line.make("", indent, "</", name.text, ">\n");
  tags.empty_line.make("", indent, "<", name.text, "/>\n");
  tags.depth = depth;
  return tags;
}

void XmlLayoutWriter::long_text_element(const Tags& element, std::string_view text, bool plain) {
  // The text's own line feeds are written as they are, so its further lines
  // start at the left margin and the end tag follows its last character.
  element.start.write_to(file_);
  for (std::size_t begin = 0; begin < text.size(); begin += kTextPiece) {
    const std::string_view piece = text.substr(begin, kTextPiece);
    if (plain) {
      file_.append(piece);
    } else {
      file_.advance_to(write_xml_text(file_.room(xml_text_bound(piece.size())), piece));
    }
  }
  element.end.write_to(file_);
}

}  // namespace exporter
