#include "export/xml_name.h"

#include "common/utf8.h"

namespace exporter {
namespace {

bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_name_char(char c) { return is_ascii_letter(c) || (c >= '0' && c <= '9') || c == '_'; }

}  // namespace

bool is_xml_element_name_unchanged(std::string_view key) {
  if (key.empty() || !is_ascii_letter(key.front())) return false;
  for (char c : key) {
    if (!is_name_char(c)) return false;
  }
  return true;
}

std::string xml_element_name(std::string_view key) {
  std::string name;
  name.reserve(key.size());
  for (std::size_t i = 0; i < key.size();) {
    if (is_name_char(key[i])) {
      name.push_back(key[i]);
      ++i;
    } else {
      name.push_back('_');
      i += common::utf8_char_length(key, i);
    }
  }
  if (name.empty() || !is_ascii_letter(name.front())) name.insert(0, "field_");
  return name;
}

}  // namespace exporter
