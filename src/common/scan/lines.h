// The places where the lines of a text begin with a given byte, found by
// the program's kernel (kernels.h) a block at a time.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/scan/kernels.h"

namespace common::scan {

// Calls `visit(place)`, in order, for each place of `text` where a line
// begins (the text's start, or right after an LF) with `first` or `second`,
// neither of them an LF. The kernel fills a block's places at a time, so
// that the choice of kernel is paid once per block.
template <class Visit>
void for_each_line_beginning_with(std::string_view text, unsigned char first, unsigned char second, Visit visit,
                                  const Kernels& with = kernels()) {
  constexpr std::size_t kBlock = 8192;
  std::size_t places[kBlock / 2 + 1];
  for (std::size_t from = 0; from < text.size(); from += kBlock) {
    const std::size_t to = text.size() - from > kBlock ? from + kBlock : text.size();
    const std::size_t count = with.line_starts_with(text.data(), from, to, first, second, places);
    for (std::size_t i = 0; i < count; ++i) visit(places[i]);
  }
}

}  // namespace common::scan
