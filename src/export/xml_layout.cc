#include "export/xml_layout.h"

#include "export/xml_text.h"

namespace exporter {

void XmlLayoutWriter::open(std::string_view name, std::size_t depth) {
  std::string& out = output_.buffer();
  out.append(2 * depth, ' ');
  out.push_back('<');
  out.append(name);
  out.append(">\n");
}

void XmlLayoutWriter::close(std::string_view name, std::size_t depth) {
  std::string& out = output_.buffer();
  out.append(2 * depth, ' ');
  out.append("</");
  out.append(name);
  out.append(">\n");
  output_.flush_if_full();
}

void XmlLayoutWriter::element(const XmlElement& element, std::size_t depth) {
  append_element(element, depth);
  output_.flush_if_full();
}

void XmlLayoutWriter::append_element(const XmlElement& element, std::size_t depth) {
  std::string& out = output_.buffer();
  if (element.children.empty()) {
    out.append(2 * depth, ' ');
    out.push_back('<');
    out.append(element.name);
    if (element.text.empty()) {
      out.append("/>\n");
      return;
    }
    out.push_back('>');
    append_xml_text(out, element.text);
    out.append("</");
    out.append(element.name);
    out.append(">\n");
    return;
  }
  open(element.name, depth);
  // The trees of the import never give an element both text and children;
  // should one come, its text stands on a line of its own before them.
  if (!element.text.empty()) {
    out.append(2 * (depth + 1), ' ');
    append_xml_text(out, element.text);
    out.push_back('\n');
  }
  for (const auto& child : element.children) append_element(child, depth + 1);
  out.append(2 * depth, ' ');
  out.append("</");
  out.append(element.name);
  out.append(">\n");
}

}  // namespace exporter
