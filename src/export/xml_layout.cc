#include "export/xml_layout.h"

#include "export/xml_text.h"

namespace exporter {

XmlLayoutWriter::XmlLayoutWriter(common::OutputFile& file) : file_(file) {
  file_.buffer().append("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
}

void XmlLayoutWriter::tag_line(std::size_t depth, std::string_view open, std::string_view name,
                               std::string_view close) {
  std::string& out = file_.buffer();
  out.append(2 * depth, ' ');
  out.append(open);
  out.append(name);
  out.append(close);
}

void XmlLayoutWriter::open_tag(std::string_view name, std::size_t depth) { tag_line(depth, "<", name, ">\n"); }

void XmlLayoutWriter::close_tag(std::string_view name, std::size_t depth) {
  tag_line(depth, "</", name, ">\n");
  file_.flush_if_full();
}

void XmlLayoutWriter::empty_element(std::string_view name, std::size_t depth) { tag_line(depth, "<", name, "/>\n"); }

void XmlLayoutWriter::text_element(std::string_view name, std::string_view text, std::size_t depth) {
  // The text's own line feeds are written as they are, so its further lines
  // start at the left margin and the end tag follows its last character.
  tag_line(depth, "<", name, ">");
  std::string& out = file_.buffer();
  append_xml_text(out, text);
  out.append("</");
  out.append(name);
  out.append(">\n");
  file_.flush_if_full();
}

}  // namespace exporter
