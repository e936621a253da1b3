// Memory for the largest blocks of a run: the input text and the lists of
// transactions. It is not zero-filled by the program, and on Linux a block
// of several megabytes asks for transparent huge pages, so that the hundred
// megabytes of a large file cost a few dozen page faults instead of tens of
// thousands.
#pragma once

#include <cstddef>
#include <new>
#include <string_view>
#include <utility>

namespace common {

// `bytes` of uninitialised memory; throws std::bad_alloc.
void* allocate_large(std::size_t bytes);
// Gives back a block of allocate_large with the size it was asked for.
void release_large(void* block, std::size_t bytes) noexcept;

// An allocator for containers of many elements, such as the transactions of
// a statement.
template <class T>
struct LargeAllocator {
  using value_type = T;
  LargeAllocator() = default;
  template <class U>
  LargeAllocator(const LargeAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(allocate_large(count * sizeof(T)));
  }
  void deallocate(T* block, std::size_t count) noexcept { release_large(block, count * sizeof(T)); }

  template <class U>
  bool operator==(const LargeAllocator<U>&) const noexcept {
    return true;
  }
};

// A text of bytes in memory of its own: a size within a fixed capacity,
// not zero-filled. Moves, never copies.
class TextBuffer {
 public:
  TextBuffer() = default;
  explicit TextBuffer(std::size_t capacity)
      : data_(capacity > 0 ? static_cast<char*>(allocate_large(capacity)) : nullptr), capacity_(capacity) {}
  ~TextBuffer() { release_large(data_, capacity_); }
  TextBuffer(TextBuffer&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  TextBuffer& operator=(TextBuffer&& other) noexcept {
    TextBuffer moved(std::move(other));
    std::swap(data_, moved.data_);
    std::swap(size_, moved.size_);
    std::swap(capacity_, moved.capacity_);
    return *this;
  }

  // A buffer that holds a copy of `text`.
  static TextBuffer copy_of(std::string_view text);

  char* data() { return data_; }
  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  std::string_view view() const { return {data_, size_}; }

  // Sets the size, at most the capacity; bytes beyond the old size are as
  // the caller wrote them.
  void set_size(std::size_t size) { size_ = size; }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace common
