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
#include <utility>

#include "common/scan/kernels.h"
#include "common/text/rare_characters.h"
#include "common/text/utf8.h"

namespace common::utf8_text {

// The one character at `in`. Returns its fault, if it is one.
std::optional<Utf8Fault> decode_one(scan::Utf8Run& c, RareCharacters& rare);

// A text decoded as its bytes arrive: each call of decode() goes on where
// the last one stopped. The bytes at and after the first it has not
// decoded may change between calls (they are still arriving), the ones
// before may not; the text may move as a whole (a larger buffer).
class Utf8TextDecoder {
 public:
  explicit Utf8TextDecoder(const scan::Kernels& kernels) : kernels_(kernels) {}

  // Decodes the first `available` bytes at `text` as far as they tell:
  // all of them when `last` (they are the whole text), else up to the few
  // before the end that a character or a CR LF might go on from. Returns
  // false once a fault is found; the decoding then stops.
  bool decode(char* text, std::size_t available, bool last);
  // How many bytes it has decoded (and so will not read again).
  std::size_t decoded_bytes() const { return run_.in; }
  // The decoding so far: the whole when the last call had `last`.
  Utf8Decoding result() && {
    result_.size = run_.out;
    return std::move(result_);
  }

 private:
  const scan::Kernels& kernels_;
  scan::Utf8Run run_;
  Utf8Decoding result_;
};

// The whole text, with `kernels` for the looks at many bytes.
Utf8Decoding decode(std::span<char> bytes, const scan::Kernels& kernels);

}  // namespace common::utf8_text
