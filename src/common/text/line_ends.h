// Line ends: universal line ends for text read from any source, those of
// text-mode output on Windows (every LF written as CR LF), and counting
// lines.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace common {

// Turns every CR LF pair and every other CR of `text` into one LF, in
// place; returns the size of the result, its first bytes. (The UTF-8
// decoder does the same while it decodes.)
std::size_t fold_line_ends(std::span<char> text);

// Appends `text` to `out` with each LF turned into CR LF. Every other byte
// is copied unchanged, a CR too, so CR LF becomes CR CR LF as it does in a
// text-mode stream of the C runtime.
void append_with_crlf(std::string& out, std::string_view text);

// The line (from 1) on which the byte at `offset` of `text` stands: one more
// than the line feeds before it. On a decoded input, whose CR LF pairs and
// lone CRs have become LFs, that is the line a text editor shows.
std::size_t line_number(std::string_view text, std::size_t offset);

}  // namespace common
