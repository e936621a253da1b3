// Where a byte of an undecoded text stands as a text editor shows it: its
// line, counting LF, CR LF and a lone CR as line ends, and its column,
// counting characters from 1.
#pragma once

#include <cstddef>

namespace common {

struct TextPlace {
  std::size_t line = 1;
  std::size_t column = 1;
};

}  // namespace common
