// Copying bytes into an output buffer, for the writers that fill one in
// place.
#pragma once

#include <cstring>
#include <string_view>

namespace common {

// Copies `bytes` to `out` and returns the end of the copy. The empty text
// copies nothing, whatever its pointer (a view of nothing may hold none).
inline char* copy_bytes(char* out, std::string_view bytes) {
  if (!bytes.empty()) std::memcpy(out, bytes.data(), bytes.size());
  return out + bytes.size();
}

}  // namespace common
