// Looks at thirty-two bytes and blocks of sixty-four with 256-bit AVX2
// instructions, for the AVX2 and AVX-512BW files: included inside an
// implementation's namespace after <immintrin.h>. Masks have one bit per
// byte, the first byte lowest. Bytes compared as signed: the ones from 0x80
// on are negative.

inline std::uint32_t mask_of(__m256i test) { return static_cast<std::uint32_t>(_mm256_movemask_epi8(test)); }

class Look32 {
 public:
  explicit Look32(const char* p) : v_(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))) {}
  std::uint32_t equal(unsigned char c) const {
    return mask_of(_mm256_cmpeq_epi8(v_, _mm256_set1_epi8(static_cast<char>(c))));
  }
  std::uint32_t high() const { return mask_of(v_); }
  std::uint32_t controls_or_high() const { return mask_of(_mm256_cmpgt_epi8(_mm256_set1_epi8(0x20), v_)); }
  std::uint32_t controls_but_lf_or_high() const {
    return mask_of(_mm256_andnot_si256(_mm256_cmpeq_epi8(v_, _mm256_set1_epi8('\n')),
                                       _mm256_cmpgt_epi8(_mm256_set1_epi8(0x20), v_)));
  }
  // 80..BF are -128..-65.
  std::uint32_t continuations() const { return mask_of(_mm256_cmpgt_epi8(_mm256_set1_epi8(-64), v_)); }
  // C2..DF are -62..-33.
  std::uint32_t two_byte_leads() const {
    return mask_of(
        _mm256_and_si256(_mm256_cmpgt_epi8(v_, _mm256_set1_epi8(-63)), _mm256_cmpgt_epi8(_mm256_set1_epi8(-32), v_)));
  }

 private:
  __m256i v_;
};
