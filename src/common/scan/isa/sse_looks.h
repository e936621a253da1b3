// Looks at sixteen and thirty-two bytes with 128-bit SSE2 instructions, for
// the SSE2 file and, as the sixteen-byte look, the wider ones: included
// inside an implementation's namespace after <emmintrin.h>. Masks have one
// bit per byte, the first byte lowest. Bytes compared as signed: the ones
// from 0x80 on are negative.

inline std::uint32_t mask_of(__m128i test) { return static_cast<std::uint32_t>(_mm_movemask_epi8(test)); }

// The bytes at which white space other than a space may begin: the ones
// below 0x20 (0 to 31 as signed bytes) and the lead bytes of non-ASCII
// white space, C2 and E1 to E3 (-62 and -31 to -29), as a test of each.
inline __m128i white_space_leads_of(__m128i v) {
  const __m128i controls = _mm_and_si128(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20)), _mm_cmpgt_epi8(v, _mm_set1_epi8(-1)));
  const __m128i e1_to_e3 = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(-32)), _mm_cmplt_epi8(v, _mm_set1_epi8(-28)));
  return _mm_or_si128(_mm_or_si128(controls, e1_to_e3), _mm_cmpeq_epi8(v, _mm_set1_epi8(-62)));
}

class Look16 {
 public:
  explicit Look16(const char* p) : v_(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) {}
  std::uint32_t equal(unsigned char c) const {
    return mask_of(_mm_cmpeq_epi8(v_, _mm_set1_epi8(static_cast<char>(c))));
  }
  std::uint32_t high() const { return mask_of(v_); }
  std::uint32_t controls_or_high() const { return mask_of(_mm_cmplt_epi8(v_, _mm_set1_epi8(0x20))); }
  std::uint32_t controls_but_lf_or_high() const {
    return mask_of(_mm_andnot_si128(_mm_cmpeq_epi8(v_, _mm_set1_epi8('\n')), _mm_cmplt_epi8(v_, _mm_set1_epi8(0x20))));
  }
  std::uint32_t white_space_leads() const { return mask_of(white_space_leads_of(v_)); }
  // 80..BF are -128..-65.
  std::uint32_t continuations() const { return mask_of(_mm_cmplt_epi8(v_, _mm_set1_epi8(-64))); }
  // C2..DF are -62..-33.
  std::uint32_t two_byte_leads() const {
    return mask_of(_mm_and_si128(_mm_cmpgt_epi8(v_, _mm_set1_epi8(-63)), _mm_cmplt_epi8(v_, _mm_set1_epi8(-32))));
  }

 private:
  __m128i v_;
};

class Look32Of16 {
 public:
  explicit Look32Of16(const char* p) : low_(p), high_(p + 16) {}
  std::uint32_t equal(unsigned char c) const { return low_.equal(c) | high_.equal(c) << 16; }
  std::uint32_t high() const { return low_.high() | high_.high() << 16; }
  std::uint32_t controls_or_high() const { return low_.controls_or_high() | high_.controls_or_high() << 16; }
  std::uint32_t controls_but_lf_or_high() const {
    return low_.controls_but_lf_or_high() | high_.controls_but_lf_or_high() << 16;
  }
  std::uint32_t continuations() const { return low_.continuations() | high_.continuations() << 16; }
  std::uint32_t two_byte_leads() const { return low_.two_byte_leads() | high_.two_byte_leads() << 16; }

 private:
  Look16 low_, high_;
};
