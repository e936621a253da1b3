// Copying bytes into an output buffer, for the writers that fill one in
// place: texts of any size, and pieces of a size fixed when the program is
// built, which the compiler copies in a few moves.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace common::scan {

// Copies the `N` bytes at `from` to `out`, which do not overlap them, and
// returns the end of the copy.
template <std::size_t N>
char* copy_fixed(char* out, const char* from) {
  std::memcpy(out, from, N);
  return out + N;
}

// Copies `bytes` to `out` and returns the end of the copy. The empty text
// copies nothing, whatever its pointer (a view of nothing may hold none).
// Texts of up to 32 bytes, the most frequent ones, are copied in two
// overlapping moves of a fixed size instead of a call; all bytes are read
// before any is written, so `out` may overlap `bytes` from below.
inline char* copy_bytes(char* out, std::string_view bytes) {
  const char* const p = bytes.data();
  const std::size_t n = bytes.size();
  if (n >= 8) {
    if (n <= 16) {
      std::uint64_t first, last;
      std::memcpy(&first, p, 8);
      std::memcpy(&last, p + n - 8, 8);
      std::memcpy(out, &first, 8);
      std::memcpy(out + n - 8, &last, 8);
    } else if (n <= 32) {
      char first[16], last[16];
      std::memcpy(first, p, 16);
      std::memcpy(last, p + n - 16, 16);
      std::memcpy(out, first, 16);
      std::memcpy(out + n - 16, last, 16);
    } else {
      std::memcpy(out, p, n);
    }
  } else if (n >= 4) {
    std::uint32_t first, last;
    std::memcpy(&first, p, 4);
    std::memcpy(&last, p + n - 4, 4);
    std::memcpy(out, &first, 4);
    std::memcpy(out + n - 4, &last, 4);
  } else if (n > 0) {  // one to three bytes: the first, the middle and the last
    out[0] = p[0];
    out[n / 2] = p[n / 2];
    out[n - 1] = p[n - 1];
  }
  return out + n;
}

}  // namespace common::scan
