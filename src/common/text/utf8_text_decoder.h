// The decoder of decode_utf8_text (utf8.h), which checks a text as strict
// UTF-8, folds its line ends into LF and notes its rare characters, in
// place, in one pass. The text is decoded from `in` to `out` (out <= in:
// the decoded text moves down where CRs went). The program's kernel
// (scan/kernels.h: decode_utf8) takes the bytes that looks at many bytes
// can take: ASCII, two-byte letters, lines that end in CR LF. Where it
// stops, decode_one takes one character: a CR, a two-byte letter, any
// other sequence, checked by the table of well-formed sequences; or the
// fault.
#pragma once

#include <optional>
#include <span>

#include "common/scan/kernels.h"
#include "common/text/rare_characters.h"
#include "common/text/utf8.h"

namespace common::utf8_text {

// The one character at `in`. Returns its fault, if it is one.
std::optional<Utf8Fault> decode_one(scan::Utf8Run& c, RareCharacters& rare);

// The whole text, with `kernels` for the looks at many bytes.
Utf8Decoding decode(std::span<char> bytes, const scan::Kernels& kernels);

}  // namespace common::utf8_text
