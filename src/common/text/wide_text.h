// UTF-8 <-> UTF-16 for the wide-character calls of Windows (file names,
// the command line, the console, system descriptions). Windows only.
#pragma once

#ifdef _WIN32

#include <string>
#include <string_view>

namespace common {

// UTF-16 form of UTF-8 `text`. Ill-formed bytes become U+FFFD; the texts
// handed in (paths and console lines) come from the wide command line or
// from the program itself, so they are well-formed.
std::wstring to_wide(std::string_view text);

// UTF-8 form of UTF-16 `text`. An unpaired surrogate becomes U+FFFD.
std::string to_utf8(std::wstring_view text);

}  // namespace common

#endif
