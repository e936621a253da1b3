// Finding the next byte that needs attention in a text, sixteen bytes at a
// time. Every scan of the program that passes over long runs of ordinary
// bytes goes through here: the decoder stops only at bytes outside ASCII and
// at CRs, the exporters only at the few bytes they escape or check, the
// reader only at bytes that may begin white space or a separator.
#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace common::byte_scan {

// Index of the first byte at or after `from` that is below `Below`, at least
// `AtLeast` or one of `Bytes`, or text.size(). A `Below` of 0 and an
// `AtLeast` of 0 stand for no such bound.
template <unsigned char Below, unsigned char AtLeast, unsigned char... Bytes>
std::size_t find_first(std::string_view text, std::size_t from) {
  constexpr auto is_stop = [](unsigned char c) {
    return c < Below || (AtLeast > 0 && c >= AtLeast) || ((c == Bytes) || ...);
  };
  std::size_t i = from;
#if defined(__SSE2__)
  while (i + 16 <= text.size()) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    __m128i hits = _mm_setzero_si128();
    if constexpr (Below > 0) {
      // c < Below exactly when max(c, Below - 1) == Below - 1 (unsigned).
      const __m128i limit = _mm_set1_epi8(static_cast<char>(Below - 1));
      hits = _mm_cmpeq_epi8(_mm_max_epu8(chunk, limit), limit);
    }
    if constexpr (AtLeast > 0) {
      // c >= AtLeast exactly when max(c, AtLeast) == c.
      const __m128i limit = _mm_set1_epi8(static_cast<char>(AtLeast));
      hits = _mm_or_si128(hits, _mm_cmpeq_epi8(_mm_max_epu8(chunk, limit), chunk));
    }
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(static_cast<char>(Bytes))))), ...);
    const int mask = _mm_movemask_epi8(hits);
    if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    i += 16;
  }
#endif
  for (; i < text.size(); ++i) {
    if (is_stop(static_cast<unsigned char>(text[i]))) return i;
  }
  return text.size();
}

// The first byte below `Below` or one of `Bytes`.
template <unsigned char Below, unsigned char... Bytes>
std::size_t find_first_of(std::string_view text, std::size_t from) {
  return find_first<Below, 0, Bytes...>(text, from);
}

// The first byte at or after `from` that is below `Below` but none of
// `Except`, or is `Also`; or text.size().
template <unsigned char Below, unsigned char Also, unsigned char... Except>
std::size_t find_first_except(std::string_view text, std::size_t from) {
  constexpr auto is_stop = [](unsigned char c) { return (c < Below && ((c != Except) && ...)) || c == Also; };
  std::size_t i = from;
#if defined(__SSE2__)
  const __m128i limit = _mm_set1_epi8(static_cast<char>(Below - 1));
  while (i + 16 <= text.size()) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    __m128i below = _mm_cmpeq_epi8(_mm_max_epu8(chunk, limit), limit);
    ((below = _mm_andnot_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(static_cast<char>(Except))), below)), ...);
    const __m128i hits = _mm_or_si128(below, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(static_cast<char>(Also))));
    const int mask = _mm_movemask_epi8(hits);
    if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    i += 16;
  }
#endif
  for (; i < text.size(); ++i) {
    if (is_stop(static_cast<unsigned char>(text[i]))) return i;
  }
  return text.size();
}

// The first byte at or after `from` that is below `Below` or one of `Bytes`,
// or the first of two `Pair` bytes in a row; or text.size().
template <unsigned char Below, unsigned char Pair, unsigned char... Bytes>
std::size_t find_first_or_pair(std::string_view text, std::size_t from) {
  const auto at = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::size_t i = from;
#if defined(__SSE2__)
  const __m128i limit = _mm_set1_epi8(static_cast<char>(Below - 1));
  const __m128i pair = _mm_set1_epi8(static_cast<char>(Pair));
  while (i + 17 <= text.size()) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i + 1));
    __m128i hits = _mm_and_si128(_mm_cmpeq_epi8(chunk, pair), _mm_cmpeq_epi8(next, pair));
    hits = _mm_or_si128(hits, _mm_cmpeq_epi8(_mm_max_epu8(chunk, limit), limit));
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(static_cast<char>(Bytes))))), ...);
    const int mask = _mm_movemask_epi8(hits);
    if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    i += 16;
  }
#endif
  for (; i < text.size(); ++i) {
    const unsigned char c = at(i);
    if (c < Below || ((c == Bytes) || ...) || (c == Pair && i + 1 < text.size() && at(i + 1) == Pair)) return i;
  }
  return text.size();
}

// The first line feed at or after `from` that is followed by `A` and `B`,
// or by `C` and `D`; or text.size(). Lines that begin otherwise are passed
// over sixteen bytes at a time.
template <char A, char B, char C, char D>
std::size_t find_line_feed_before(std::string_view text, std::size_t from) {
  const auto followed = [&text](std::size_t i, char first, char second) {
    return i + 2 < text.size() && text[i + 1] == first && text[i + 2] == second;
  };
  std::size_t i = from;
#if defined(__SSE2__)
  while (i + 18 <= text.size()) {
    const char* p = text.data() + i;
    const __m128i c0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i c1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    const __m128i c2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2));
    const __m128i ab = _mm_and_si128(_mm_cmpeq_epi8(c1, _mm_set1_epi8(A)), _mm_cmpeq_epi8(c2, _mm_set1_epi8(B)));
    const __m128i cd = _mm_and_si128(_mm_cmpeq_epi8(c1, _mm_set1_epi8(C)), _mm_cmpeq_epi8(c2, _mm_set1_epi8(D)));
    const __m128i hits = _mm_and_si128(_mm_cmpeq_epi8(c0, _mm_set1_epi8('\n')), _mm_or_si128(ab, cd));
    const int mask = _mm_movemask_epi8(hits);
    if (mask != 0) return i + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    i += 16;
  }
#endif
  for (; i < text.size(); ++i) {
    if (text[i] == '\n' && (followed(i, A, B) || followed(i, C, D))) return i;
  }
  return text.size();
}

}  // namespace common::byte_scan
