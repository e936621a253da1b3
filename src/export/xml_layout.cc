#include "export/xml_layout.h"

#include <algorithm>

namespace exporter {
namespace {

constexpr std::string_view kSpaces = "                                ";

}  // namespace

void TagPiece::make(std::size_t indent, std::string_view before, std::string_view name, std::string_view after) {
  indent_ = indent;
  before_ = before;
  name_ = name;
  after_ = after;
  size_ = indent + before.size() + name.size() + after.size();
  if (!fits()) return;
  char* out = std::fill_n(room_.data(), indent, ' ');
  out = std::copy(before.begin(), before.end(), out);
  out = std::copy(name.begin(), name.end(), out);
  std::copy(after.begin(), after.end(), out);
}

void TagPiece::write_parts(common::OutputFile& file) const {
  for (std::size_t left = indent_; left > 0;) {
    const std::size_t part = std::min(left, kSpaces.size());
    file.append(kSpaces.substr(0, part));
    left -= part;
  }
  file.append(before_);
  file.append(name_);
  file.append(after_);
}

XmlLayoutWriter::XmlLayoutWriter(common::OutputFile& file) : file_(file) {
  file_.append("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
}

const XmlLayoutWriter::Tags& XmlLayoutWriter::make_tags(ElementName name, std::size_t depth) {
  Tags& tags = tags_[name.number];
  const std::size_t indent = 2 * depth;
  tags.start.make(indent, "<", name.text, ">");
  tags.end.make(0, "</", name.text, ">\n");
  tags.open_line.make(indent, "<", name.text, ">\n");
  tags.close_line.make(indent, "</", name.text, ">\n");
  tags.empty_line.make(indent, "<", name.text, "/>\n");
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
