#include "export/xml_layout.h"

#include "export/xml_text.h"

namespace exporter {

void XmlLayoutWriter::open_tag(std::string_view name, std::size_t depth) {
  std::string& out = output_.buffer();
  out.append(2 * depth, ' ');
  out.push_back('<');
  out.append(name);
  out.append(">\n");
}

void XmlLayoutWriter::close_tag(std::string_view name, std::size_t depth) {
  std::string& out = output_.buffer();
  out.append(2 * depth, ' ');
  out.append("</");
  out.append(name);
  out.append(">\n");
  output_.flush_if_full();
}

void XmlLayoutWriter::empty_element(std::string_view name, std::size_t depth) {
  std::string& out = output_.buffer();
  out.append(2 * depth, ' ');
  out.push_back('<');
  out.append(name);
  out.append("/>\n");
}

void XmlLayoutWriter::text_element(std::string_view name, std::string_view text, std::size_t depth) {
  // The text's own line feeds are written as they are, so its further lines
  // start at the left margin and the end tag follows its last character.
  std::string& out = output_.buffer();
  out.append(2 * depth, ' ');
  out.push_back('<');
  out.append(name);
  out.push_back('>');
  append_xml_text(out, text);
  out.append("</");
  out.append(name);
  out.append(">\n");
  output_.flush_if_full();
}

}  // namespace exporter
