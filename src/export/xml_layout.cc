#include "export/xml_layout.h"

#include <cstring>

#include "common/byte_copy.h"
#include "export/xml_text.h"

namespace exporter {
namespace {

// The indentation of an element at `depth`, then `open` and its name.
char* start_line(char* out, std::size_t depth, std::string_view open, std::string_view name) {
  std::memset(out, ' ', 2 * depth);
  return common::copy_bytes(common::copy_bytes(out + 2 * depth, open), name);
}

}  // namespace

XmlLayoutWriter::XmlLayoutWriter(common::OutputFile& file) : file_(file) {
  file_.append("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
}

void XmlLayoutWriter::tag_line(std::size_t depth, std::string_view open, std::string_view name,
                               std::string_view close) {
  char* out = file_.room(2 * depth + open.size() + name.size() + close.size());
  file_.advance_to(common::copy_bytes(start_line(out, depth, open, name), close));
}

void XmlLayoutWriter::open_tag(std::string_view name, std::size_t depth) { tag_line(depth, "<", name, ">\n"); }

void XmlLayoutWriter::close_tag(std::string_view name, std::size_t depth) { tag_line(depth, "</", name, ">\n"); }

void XmlLayoutWriter::empty_element(std::string_view name, std::size_t depth) { tag_line(depth, "<", name, "/>\n"); }

void XmlLayoutWriter::text_element(std::string_view name, std::string_view text, std::size_t depth) {
  // The text's own line feeds are written as they are, so its further lines
  // start at the left margin and the end tag follows its last character.
  char* out = file_.room(2 * depth + 2 * name.size() + 6 + xml_text_bound(text.size()));
  out = common::copy_bytes(start_line(out, depth, "<", name), ">");
  out = write_xml_text(out, text);
  file_.advance_to(common::copy_bytes(common::copy_bytes(common::copy_bytes(out, "</"), name), ">\n"));
}

}  // namespace exporter
