// The implementations of the scanning room that this build has: the plain
// loop always, SSE2 where the machine has it. Typed tests run on each.
#pragma once

#include <gtest/gtest.h>

#include "common/scan/chunk.h"

namespace common::scan {

#if defined(COMMON_SCAN_HAS_SSE2)
using Implementations = testing::Types<PortableChunk, Sse2Chunk>;
#else
using Implementations = testing::Types<PortableChunk>;
#endif

// Names the typed tests after the implementation.
struct ImplementationName {
  template <class Chunk>
  static std::string GetName(int) {
    return Chunk::kName;
  }
};

}  // namespace common::scan
