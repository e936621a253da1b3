// The SSE2 implementation: sixteen bytes at a time. SSE2 is part of every
// x86-64 CPU.
#include <cstddef>
#include <cstdint>

#include "common/scan/isa/baseline_calls.h"
#include "common/scan/isa/implementations.h"
#include "common/text/char_class.h"
#include "common/text/rare_characters.h"

#if COMMON_SCAN_X86_KERNELS
#include <emmintrin.h>

namespace common::scan {
namespace sse2 {
namespace {

#include "common/scan/isa/sse_looks.h"

class Block {
 public:
  // Whether the last bytes of a text are better looked at sixteen at a time
  // than in one block.
  static constexpr bool kShortLooks = true;

  explicit Block(const char* p) {
    for (std::size_t i = 0; i < 4; ++i) v_[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
  }
  std::uint64_t equal(unsigned char c) const {
    const __m128i value = _mm_set1_epi8(static_cast<char>(c));
    std::uint64_t mask = 0;
    for (int i = 0; i < 4; ++i) {
      mask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v_[i], value))))
              << (16 * i);
    }
    return mask;
  }
  // The bytes at which white space other than a space may begin.
  std::uint64_t white_space_leads() const {
    std::uint64_t mask = 0;
    for (int i = 0; i < 4; ++i) mask |= static_cast<std::uint64_t>(mask_of(white_space_leads_of(v_[i]))) << (16 * i);
    return mask;
  }

 private:
  __m128i v_[4];
};

using Look32 = Look32Of16;

#include "common/scan/generic/collapse_white_space.h"
#include "common/scan/generic/line_starts.h"
#include "common/scan/generic/utf8_decode.h"

bool decode_utf8(Utf8Run* run) {
  return decode_looking(run, [](Cursor&) { return false; });
}

}  // namespace
}  // namespace sse2

const Kernels sse2_kernels = {"sse2",
                              InstructionSet::sse2,
                              sse2::line_starts_with,
                              sse2::collapse_white_space,
                              sse2::decode_utf8,
                              sse2::decode_utf8_look_32};

}  // namespace common::scan
#endif
