// Element names of the XML file. Every key of the import is written as the
// name of its element unchanged, which the XML name rule allows for keys of
// an ASCII letter followed by ASCII letters, digits and "_"; the program
// checks its keys against this when it is built.
#pragma once

#include <string_view>

namespace exporter {

constexpr bool is_ascii_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Whether `key` is an element name as it stands.
constexpr bool is_plain_xml_name(std::string_view key) {
  if (key.empty() || !is_ascii_letter(key.front())) return false;
  for (const char c : key) {
    if (!is_ascii_letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
  }
  return true;
}

}  // namespace exporter
