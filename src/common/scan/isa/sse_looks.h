// Looks at sixteen and thirty-two bytes with 128-bit SSE2 instructions, for
// the SSE2 file and, as the sixteen-byte look, the wider ones: included
// inside an implementation's namespace after <emmintrin.h>. Masks have one
// bit per byte, the first byte lowest. Bytes compared as signed: the ones
// from 0x80 on are negative.

inline std::uint32_t mask_of(__m128i test) { return static_cast<std::uint32_t>(_mm_movemask_epi8(test)); }

class Look16 {
 public:
  explicit Look16(const char* p) : v_(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))) {}
  std::uint32_t equal(unsigned char c) const {
    return mask_of(_mm_cmpeq_epi8(v_, _mm_set1_epi8(static_cast<char>(c))));
  }
  std::uint32_t high() const { return mask_of(v_); }
  std::uint32_t controls_or_high() const { return mask_of(_mm_cmplt_epi8(v_, _mm_set1_epi8(0x20))); }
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
  std::uint32_t continuations() const { return low_.continuations() | high_.continuations() << 16; }
  std::uint32_t two_byte_leads() const { return low_.two_byte_leads() | high_.two_byte_leads() << 16; }

 private:
  Look16 low_, high_;
};
