#include "common/text_arena.h"

#include <cstring>

namespace common {

char* TextArena::allocate(std::size_t size) {
  if (size > left_) {
    // Texts larger than a quarter chunk get a chunk of their own, so that
    // the space left in the current chunk is not wasted.
    if (size > kChunkSize / 4) {
      chunks_.push_back(std::make_unique_for_overwrite<char[]>(size));
      return chunks_.back().get();
    }
    chunks_.push_back(std::make_unique_for_overwrite<char[]>(kChunkSize));
    next_ = chunks_.back().get();
    left_ = kChunkSize;
  }
  char* result = next_;
  next_ += size;
  left_ -= size;
  return result;
}

std::string_view TextArena::store(std::string_view text) {
  if (text.empty()) return {};
  char* copy = allocate(text.size());
  std::memcpy(copy, text.data(), text.size());
  return {copy, text.size()};
}

}  // namespace common
