// Element names of the XML file, made from the keys of the output tree.
#pragma once

#include <string>
#include <string_view>

namespace exporter {

// Every character of `key` that is not an ASCII letter, ASCII digit or "_"
// becomes one "_" (a character outside ASCII counts once, whatever its UTF-8
// length); a result that does not start with an ASCII letter gets "field_" in
// front. "kwota-zł" gives "kwota_z_", "1st" gives "field_1st". The empty key
// gives "field_", so every result is a valid XML name.
std::string xml_element_name(std::string_view key);

// Whether the name rule leaves `key` as it is (an ASCII letter first, then
// only ASCII letters, digits and "_"), as it does for every key of the import.
bool is_xml_element_name_unchanged(std::string_view key);

}  // namespace exporter
