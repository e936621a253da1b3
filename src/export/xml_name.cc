#include "export/xml_name.h"

#include <array>

#include "common/utf8.h"

namespace exporter {
namespace {

// For each byte: 2 for an ASCII letter, 1 for an ASCII digit or "_", 0 for
// every other byte. Every key of the document passes through here.
constexpr std::array<unsigned char, 256> kNameBytes = [] {
  std::array<unsigned char, 256> table{};
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = table[c - 'A' + 'a'] = 2;
  for (int c = '0'; c <= '9'; ++c) table[c] = 1;
  table['_'] = 1;
  return table;
}();

bool is_ascii_letter(char c) { return kNameBytes[static_cast<unsigned char>(c)] == 2; }
bool is_name_char(char c) { return kNameBytes[static_cast<unsigned char>(c)] != 0; }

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
