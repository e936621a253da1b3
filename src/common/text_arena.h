// TextArena: owns texts made while reading, handed out as string_views that
// stay valid for the arena's lifetime (also across moves of the arena).
// Allocates in large chunks, so storing many small texts costs no
// allocation each.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace common {

class TextArena {
 public:
  TextArena() = default;
  TextArena(TextArena&&) noexcept = default;
  TextArena& operator=(TextArena&&) noexcept = default;
  TextArena(const TextArena&) = delete;
  TextArena& operator=(const TextArena&) = delete;

  // Copies `text` into the arena and returns the copy.
  std::string_view store(std::string_view text);

  // Reserves `size` bytes for the caller to fill; valid like a stored text.
  char* allocate(std::size_t size);

 private:
  static constexpr std::size_t kChunkSize = 64 * 1024;
  std::vector<std::unique_ptr<char[]>> chunks_;
  char* next_ = nullptr;
  std::size_t left_ = 0;
};

}  // namespace common
