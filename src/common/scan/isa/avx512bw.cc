// The AVX-512BW implementation: sixty-four bytes at a time, compared
// straight into mask registers. Compiled with -mavx512f -mavx512bw -mbmi;
// the program runs it only where the CPU has all three.
#include <cstddef>
#include <cstdint>

#include "common/scan/isa/baseline_calls.h"
#include "common/scan/isa/implementations.h"
#include "common/text/char_class.h"
#include "common/text/rare_characters.h"

#if COMMON_SCAN_X86_KERNELS
#include <immintrin.h>

namespace common::scan {
namespace avx512bw {
namespace {

class Block {
 public:
  // Whether the last bytes of a text are better looked at sixteen at a time
  // than in one block.
  static constexpr bool kShortLooks = false;

  explicit Block(const char* p) : v_(_mm512_loadu_si512(p)) {}
  std::uint64_t equal(unsigned char c) const {
    return _mm512_cmpeq_epi8_mask(v_, _mm512_set1_epi8(static_cast<char>(c)));
  }
  std::uint64_t below(unsigned char limit) const {
    return _mm512_cmplt_epu8_mask(v_, _mm512_set1_epi8(static_cast<char>(limit)));
  }
  // The bytes at which white space other than a space may begin: the ones
  // below 0x20 and the lead bytes of non-ASCII white space.
  std::uint64_t white_space_leads() const {
    return below(0x20) | equal(0xC2) | equal(0xE1) | equal(0xE2) | equal(0xE3);
  }

 private:
  __m512i v_;
};

#include "common/scan/isa/avx2_looks.h"
#include "common/scan/isa/sse_looks.h"

#include "common/scan/generic/collapse_white_space.h"
#include "common/scan/generic/line_starts.h"
#include "common/scan/generic/utf8_decode.h"

bool decode_utf8(Utf8Run* run) {
  return decode_looking(run, [](Cursor&) { return false; });
}

}  // namespace
}  // namespace avx512bw

const Kernels avx512bw_kernels = {"avx512bw",
                                  InstructionSet::avx512bw,
                                  avx512bw::line_starts_with,
                                  avx512bw::collapse_white_space,
                                  avx512bw::decode_utf8,
                                  avx512bw::decode_utf8_look_32};

}  // namespace common::scan
#endif
