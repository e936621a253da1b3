// Texts of elements as the XML file carries them.
#pragma once

#include <string>
#include <string_view>

namespace exporter {

// Appends `text` escaped for the content of an element: "&", "<", ">" and
// '"' become "&amp;", "&lt;", "&gt;" and "&quot;"; a CR LF pair and a lone CR
// become one LF, as an XML parser reads them. Everything else stays as it is,
// line feeds included. The text must hold no character that XML forbids
// (xml_check.h).
void append_xml_text(std::string& out, std::string_view text);

}  // namespace exporter
