// Line ends of text-mode output on Windows: every LF written as CR LF.
#pragma once

#include <string>
#include <string_view>

namespace common {

// Appends `text` to `out` with each LF turned into CR LF. Every other byte
// is copied unchanged, a CR too, so CR LF becomes CR CR LF as it does in a
// text-mode stream of the C runtime.
void append_with_crlf(std::string& out, std::string_view text);

}  // namespace common
