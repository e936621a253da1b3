// Word wrapping of help texts, and text width in characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Characters of UTF-8 `text`, as the layout counts them: one for each code
// point, and one for each byte that is not part of well-formed UTF-8.
std::size_t text_length(std::string_view text);

// Breaks `text` into lines of at most `width` characters (width >= 1). Runs
// of the help layout's white space (tab, LF, VT, FF, CR, space) become one
// space, then the ends are trimmed of all white space (common::trim); lines
// break at spaces. A word longer than the width is cut: the part that still
// fits goes onto the current line and the rest starts the next. Words are not
// broken at hyphens (the texts wrapped here hold none).
std::vector<std::string> wrap_text(std::string_view text, int width);

}  // namespace cli
