// TextStore: every text of one parse in one numbered space of bytes. The
// input text comes first; the few texts made while reading (a value rebuilt
// without its carriage returns, a balance written with spaces) follow in
// chunks that never move. A TextRef names a stretch of that space in eight
// bytes, so that records of millions of texts stay small; the space holds
// at most 4 GiB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/large_memory.h"

namespace common {

// A stretch of a TextStore, or none.
struct TextRef {
  static constexpr std::uint32_t kNone = UINT32_MAX;
  std::uint32_t offset = kNone;
  std::uint32_t size = 0;

  bool has_value() const { return offset != kNone; }
  bool operator==(const TextRef&) const = default;
};

class TextStore {
 public:
  TextStore() = default;
  // Throws std::length_error when the text is larger than the space.
  explicit TextStore(TextBuffer source);
  TextStore(TextStore&&) noexcept = default;
  TextStore& operator=(TextStore&&) noexcept = default;

  std::string_view source() const { return source_.view(); }

  // A copy of `text`, which stays where it is for the life of the store.
  std::string_view store(std::string_view text);
  // `size` bytes for the caller to fill, like a stored text.
  char* allocate(std::size_t size);

  // The stretch of `text`, which views into the source or into a text of
  // this store; every empty text is the empty stretch at 0.
  TextRef ref(std::string_view text) const;
  std::string_view view(TextRef ref) const;

 private:
  struct Chunk {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;    // bytes in use
    std::size_t capacity = 0;
    std::uint64_t first = 0;  // the number of its first byte in the space
  };

  // The chunk that holds `text`, if one does.
  const Chunk* chunk_of(std::string_view text) const;

  TextBuffer source_;
  std::vector<Chunk> chunks_;
  std::uint64_t end_ = 0;  // the number after the last byte given out
};

}  // namespace common
