#include "common/memory/large_memory.h"

#include <cstdlib>
#include <cstring>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace common {
namespace {

#ifdef __linux__
// Blocks from this size on are mapped on their own and may get huge pages.
constexpr std::size_t kMappedFrom = std::size_t{4} << 20;
#endif

}  // namespace

void* allocate_large(std::size_t bytes) {
#ifdef __linux__
  if (bytes >= kMappedFrom) {
    void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) throw std::bad_alloc();
    ::madvise(block, bytes, MADV_HUGEPAGE);  // a hint: without it the block works the same
    return block;
  }
#endif
  void* block = std::malloc(bytes > 0 ? bytes : 1);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void release_large(void* block, std::size_t bytes) noexcept {
  if (block == nullptr) return;
#ifdef __linux__
  if (bytes >= kMappedFrom) {
    ::munmap(block, bytes);
    return;
  }
#endif
  (void)bytes;
  std::free(block);
}

void* grow_large(void* block, std::size_t old_bytes, std::size_t new_bytes) {
#ifdef __linux__
  if (old_bytes >= kMappedFrom) {
    // The pages move to a larger mapping; nothing is copied.
    void* grown = ::mremap(block, old_bytes, new_bytes, MREMAP_MAYMOVE);
    if (grown == MAP_FAILED) throw std::bad_alloc();
    ::madvise(grown, new_bytes, MADV_HUGEPAGE);
    return grown;
  }
  if (new_bytes >= kMappedFrom) {
    void* grown = allocate_large(new_bytes);
    std::memcpy(grown, block, old_bytes);
    release_large(block, old_bytes);
    return grown;
  }
#endif
  (void)old_bytes;
  void* grown = std::realloc(block, new_bytes);
  if (grown == nullptr) throw std::bad_alloc();
  return grown;
}

TextBuffer TextBuffer::copy_of(std::string_view text) {
  TextBuffer buffer(text.size());
  if (!text.empty()) std::memcpy(buffer.data(), text.data(), text.size());
  buffer.set_size(text.size());
  return buffer;
}

}  // namespace common
