// The AVX2 implementation: thirty-two bytes at a time. Compiled with
// -mavx2 -mbmi; the program runs it only where the CPU has both.
#include <cstddef>
#include <cstdint>

#include "common/scan/isa/baseline_calls.h"
#include "common/scan/isa/implementations.h"
#include "common/text/char_class.h"
#include "common/text/rare_characters.h"

#if COMMON_SCAN_X86_KERNELS
#include <immintrin.h>

namespace common::scan {
namespace avx2 {
namespace {

class Block {
 public:
  // Whether the last bytes of a text are better looked at sixteen at a time
  // than in one block.
  static constexpr bool kShortLooks = false;

  explicit Block(const char* p)
      : low_(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))),
        high_(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32))) {}
  std::uint64_t equal(unsigned char c) const {
    const __m256i value = _mm256_set1_epi8(static_cast<char>(c));
    const auto low = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(low_, value)));
    const auto high = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(high_, value)));
    return static_cast<std::uint64_t>(high) << 32 | low;
  }
  // The bytes at which white space other than a space may begin: the ones
  // below 0x20 (0 to 31 as signed bytes) and the lead bytes of non-ASCII
  // white space, C2 and E1 to E3 (-62 and -31 to -29).
  std::uint64_t white_space_leads() const {
    const auto low = static_cast<unsigned>(_mm256_movemask_epi8(white_space_leads_of(low_)));
    const auto high = static_cast<unsigned>(_mm256_movemask_epi8(white_space_leads_of(high_)));
    return static_cast<std::uint64_t>(high) << 32 | low;
  }

 private:
  static __m256i white_space_leads_of(__m256i v) {
    const __m256i controls =
        _mm256_and_si256(_mm256_cmpgt_epi8(_mm256_set1_epi8(0x20), v), _mm256_cmpgt_epi8(v, _mm256_set1_epi8(-1)));
    const __m256i e1_to_e3 =
        _mm256_and_si256(_mm256_cmpgt_epi8(v, _mm256_set1_epi8(-32)), _mm256_cmpgt_epi8(_mm256_set1_epi8(-28), v));
    return _mm256_or_si256(_mm256_or_si256(controls, e1_to_e3), _mm256_cmpeq_epi8(v, _mm256_set1_epi8(-62)));
  }

  __m256i low_, high_;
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
}  // namespace avx2

const Kernels avx2_kernels = {"avx2",
                              InstructionSet::avx2,
                              avx2::line_starts_with,
                              avx2::collapse_white_space,
                              avx2::decode_utf8,
                              avx2::decode_utf8_look_32};

}  // namespace common::scan
#endif
