// Decoding a whole text from a single-byte code page (code_pages.h) into
// UTF-8, as the UTF-8 decoder of utf8.h reads a UTF-8 text: in the text's
// own buffer, with every CR LF pair and every other CR made one LF, and
// with the rare characters noted (rare_characters.h).
//
// Decoding takes two looks at the bytes: count_upper_bytes counts the bytes
// from 0x80 on, which tells whether the page defines all of them and how
// much longer the UTF-8 text is; decode_code_page_text then grows the
// buffer to that size (without a copy where the system can) and decodes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/memory/large_memory.h"
#include "common/text/code_pages.h"
#include "common/text/rare_characters.h"
#include "common/text/text_place.h"

namespace common {

// How often each byte from 0x80 on occurs in a text: of[byte - 0x80].
struct UpperByteCounts {
  std::array<std::uint64_t, 128> of{};
  bool any() const;
};

UpperByteCounts count_upper_bytes(std::string_view bytes);

// The first byte of a text that its code page leaves undefined.
struct CodePageFault {
  std::size_t offset = 0;
  unsigned char byte = 0;
};

// The first byte of `bytes` that `page` leaves undefined, if there is one;
// `counts` are those of `bytes`.
std::optional<CodePageFault> find_code_page_fault(std::string_view bytes, CodePage page, const UpperByteCounts& counts);

// Decodes `text`, whose upper bytes `counts` counted and which holds no
// byte that `page` leaves undefined, into UTF-8 in place: the buffer grows
// to the size of the UTF-8 text first. Gives where the decoded text holds
// rare characters. Throws std::bad_alloc when the buffer cannot grow, and
// std::invalid_argument when `page` leaves a counted byte undefined; the
// text then stays as it was.
RareCharacters decode_code_page_text(TextBuffer& text, CodePage page, const UpperByteCounts& counts);

// Where the byte at `offset` of `bytes` stands, each byte a character.
TextPlace single_byte_text_place(std::string_view bytes, std::size_t offset);

// A human-readable description of `fault` in `bytes` (the original bytes):
// "'charmap' codec can't decode byte 0x98 in position 123: character maps
// to <undefined> (line 5, column 17)". Lines count LF, CR LF and lone CR as
// line ends; the column counts characters, one for each byte, from 1.
std::string describe_code_page_fault(std::string_view bytes, const CodePageFault& fault);

}  // namespace common
