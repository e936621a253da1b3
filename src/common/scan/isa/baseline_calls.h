// The functions of the baseline build that the kernels call for the rare
// places that need a look at a whole character. They are compiled with the
// baseline's flags, in their own files, and take no inline argument types,
// so that no code of a kernel file leaks into them.
#pragma once

#include <cstddef>

namespace common {

// The end of the run of white space (every white-space character of
// Unicode) that begins at `pos` of the `size` bytes at `s`; `pos` itself
// when none begins there.
std::size_t white_space_run_end(const char* s, std::size_t size, std::size_t pos);

}  // namespace common
