#include "export/xml_layout.h"

#include "common/byte_copy.h"
#include "export/xml_text.h"

namespace exporter {
namespace {

// Texts longer than this are escaped a piece at a time, so that the room
// they ask of the output buffer stays bounded.
constexpr std::size_t kTextPiece = 1 << 16;

}  // namespace

XmlLayoutWriter::XmlLayoutWriter(common::OutputFile& file) : file_(file) {
  file_.append("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
}

const XmlLayoutWriter::Tags& XmlLayoutWriter::make_tags(ElementName name, std::size_t depth) {
  Tags& tags = tags_[name.number];
  tags.start.assign(2 * depth, ' ').append("<").append(name.text).append(">");
  tags.end.assign("</").append(name.text).append(">\n");
  tags.close_line.assign(2 * depth, ' ').append(tags.end);
  tags.depth = depth;
  return tags;
}

void XmlLayoutWriter::open_tag(ElementName name, std::size_t depth) { write(tags(name, depth).start, "\n"); }

void XmlLayoutWriter::close_tag(ElementName name, std::size_t depth) { write(tags(name, depth).close_line); }

void XmlLayoutWriter::empty_element(ElementName name, std::size_t depth) {
  const std::string& start = tags(name, depth).start;
  write(std::string_view(start).substr(0, start.size() - 1), "/>\n");  // "<name" and "/>"
}

void XmlLayoutWriter::text_element(ElementName name, std::string_view text, std::size_t depth, bool plain) {
  // The text's own line feeds are written as they are, so its further lines
  // start at the left margin and the end tag follows its last character.
  const Tags& element = tags(name, depth);
  if (plain) {
    write(element.start, text, element.end);
    return;
  }
  if (text.size() <= kTextPiece) {
    char* out = file_.room(element.start.size() + xml_text_bound(text.size()) + element.end.size());
    out = write_xml_text(common::copy_bytes(out, element.start), text);
    file_.advance_to(common::copy_bytes(out, element.end));
    return;
  }
  file_.advance_to(common::copy_bytes(file_.room(element.start.size()), element.start));
  for (std::size_t begin = 0; begin < text.size(); begin += kTextPiece) {
    const std::string_view piece = text.substr(begin, kTextPiece);
    file_.advance_to(write_xml_text(file_.room(xml_text_bound(piece.size())), piece));
  }
  file_.advance_to(common::copy_bytes(file_.room(element.end.size()), element.end));
}

}  // namespace exporter
