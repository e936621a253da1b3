#include "export/xml_layout.h"

#include <string>

namespace exporter {

XmlLayoutWriter::XmlLayoutWriter(common::OutputFile& file) : file_(file) {
  file_.append("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
}

const XmlLayoutWriter::Tags& XmlLayoutWriter::make_tags(ElementName name, std::size_t depth) {
  Tags& tags = tags_[name.number];
  const std::string indent(2 * depth, ' ');
  const std::string name_text(name.text);
  tags.start.assign(indent + "<" + name_text + ">");
  tags.end.assign("</" + name_text + ">\n");
  tags.open_line.assign(indent + "<" + name_text + ">\n");
  tags.close_line.assign(indent + "</" + name_text + ">\n");
  tags.empty_line.assign(indent + "<" + name_text + "/>\n");
  tags.depth = depth;
  return tags;
}

void XmlLayoutWriter::long_text_element(const Tags& element, std::string_view text, bool plain) {
  // The text's own line feeds are written as they are, so its further lines
  // start at the left margin and the end tag follows its last character.
  file_.append(element.start.text());
  for (std::size_t begin = 0; begin < text.size(); begin += kTextPiece) {
    const std::string_view piece = text.substr(begin, kTextPiece);
    if (plain) {
      file_.append(piece);
    } else {
      file_.advance_to(write_xml_text(file_.room(xml_text_bound(piece.size())), piece));
    }
  }
  file_.append(element.end.text());
}

}  // namespace exporter
