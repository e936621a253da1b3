// Strict UTF-8: checking and decoding.
//
// Everything here works on UTF-8 bytes held in std::string / std::string_view.
// "Strict" means the Unicode definition of well-formed UTF-8: no overlong
// forms, no encoded surrogates (U+D800..U+DFFF), nothing above U+10FFFF, no
// truncated sequences and no stray continuation bytes. Nothing is replaced.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/text/rare_characters.h"
#include "common/text/text_place.h"

namespace common {

// Where and why a byte string stops being well-formed UTF-8.
struct Utf8Fault {
  std::size_t offset = 0;   // offset of the first byte of the ill-formed sequence
  unsigned char byte = 0;   // the byte at `offset`
  const char* reason = "";  // "invalid start byte", "invalid continuation byte"
                            // or "unexpected end of data"
};

// What decoding a text in place leaves: the size of the decoded text, the
// first fault, if there is one, and where the decoded text holds rare
// characters (rare_characters.h).
struct Utf8Decoding {
  std::size_t size = 0;
  std::optional<Utf8Fault> fault;
  RareCharacters rare;
};

// Checks `bytes` as strict UTF-8 and, in the same pass, turns every CR LF
// pair and every other CR into one LF (universal line ends), in place: the
// decoded text is the first `size` bytes. The same pass notes the rare
// characters, so that no later pass has to look for them. On a fault the fault's offset
// refers to the original bytes, and the decoded text is the text before the
// faulty sequence. That text has the same lines and columns as the original
// bytes before the fault, so describe_utf8_fault gives the same description
// for it as for the original bytes.
Utf8Decoding decode_utf8_text(std::span<char> bytes);

// The first fault of `bytes` as strict UTF-8, or none when they are
// well-formed; the bytes are only read.
std::optional<Utf8Fault> find_utf8_fault(std::string_view bytes);

// Where the byte at `offset` of `bytes` stands, each well-formed sequence
// counting as one character and every other byte as one of its own.
TextPlace utf8_text_place(std::string_view bytes, std::size_t offset);

// A human-readable description of `fault` in `bytes` (the original bytes):
// "'utf-8' codec can't decode byte 0xe4 in position 71: invalid continuation
// byte (line 4, column 12)". Lines count LF, CR LF and lone CR as line ends;
// the column counts characters from 1.
std::string describe_utf8_fault(std::string_view bytes, const Utf8Fault& fault);

// Length in bytes of the character that starts at `s[pos]` (1 to 4). A byte
// that cannot start a well-formed sequence counts as a character of its own,
// so walking arbitrary bytes always advances and never leaves `s`.
std::size_t utf8_char_length(std::string_view s, std::size_t pos);

// The code point that starts at `s[pos]`, assuming well-formed input; an
// ill-formed sequence gives its first byte's value.
char32_t decode_utf8_at(std::string_view s, std::size_t pos);

}  // namespace common
