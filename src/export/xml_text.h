// Texts of elements as the XML file carries them.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/scan/scan.h"

namespace exporter {

// The most bytes that a text of `size` bytes takes, escaped.
constexpr std::size_t xml_text_bound(std::size_t size) { return 6 * size; }

// The bytes that the text of an element escapes.
using XmlEscapedBytes = common::scan::StopSet<common::scan::AnyOf<'&', '<', '>', '"'>>;

// Whether `text` holds a byte that write_xml_text escapes. Texts rarely do:
// a writer asks once, and copies a text that holds none as it is.
inline bool xml_needs_escape(std::string_view text) { return XmlEscapedBytes::any_in(text); }

// Writes `text` escaped for the content of an element at `out`, which has
// room for xml_text_bound(text.size()) bytes, and returns the end of what it
// wrote: "&", "<", ">" and '"' become "&amp;", "&lt;", "&gt;" and "&quot;".
// Everything else stays as it is, line feeds included. The text must hold
// no CR (the reader's texts hold none) and no character that XML forbids
// (xml_check.h).
char* write_xml_text(char* out, std::string_view text);

}  // namespace exporter
