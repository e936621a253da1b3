// Memory for the largest blocks of a run: a text buffer (TextBuffer), arrays
// built an element at a time (ArrayPool), and lists of many elements
// (LargeVector, large_vector.h). It is not zero-filled by the program, and
// on Linux a block of several megabytes asks for transparent huge pages, so
// that the hundred megabytes of a large file cost a few dozen page faults
// instead of tens of thousands.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace common {

// `bytes` of uninitialised memory; throws std::bad_alloc.
void* allocate_large(std::size_t bytes);
// Gives back a block of allocate_large with the size it was asked for.
void release_large(void* block, std::size_t bytes) noexcept;
// A block of `new_bytes` (more than `old_bytes`) that begins with the first
// `old_bytes` of `block`, a block of allocate_large, which it replaces.
// A large block grows without a copy where the system can move its pages
// (Linux); the memory taken at once is then only the new part. Throws
// std::bad_alloc, and `block` then stays as it was.
void* grow_large(void* block, std::size_t old_bytes, std::size_t new_bytes);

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

  // Makes the capacity at least `capacity`, keeping the bytes of the
  // buffer (grow_large).
  void reserve(std::size_t capacity) {
    if (capacity <= capacity_) return;
    data_ = static_cast<char*>(data_ == nullptr ? allocate_large(capacity) : grow_large(data_, capacity_, capacity));
    capacity_ = capacity;
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// Arrays carved one after the other out of large blocks, so that millions
// of elements in thousands of arrays cost neither an allocation each nor a
// page fault for every few of them. An array is built an element at a time
// at the end of the pool, and its size need not be known beforehand; once
// closed it never moves and lives as long as the pool.
template <class T>
class ArrayPool {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "elements are moved by copying their bytes and never destroyed");

 public:
  ArrayPool() = default;
  ArrayPool(ArrayPool&& other) noexcept
      : blocks_(std::move(other.blocks_)), used_(std::exchange(other.used_, 0)), open_(std::exchange(other.open_, 0)) {}
  ArrayPool& operator=(ArrayPool&& other) noexcept {
    ArrayPool moved(std::move(other));
    std::swap(blocks_, moved.blocks_);
    std::swap(used_, moved.used_);
    std::swap(open_, moved.open_);
    return *this;
  }
  ~ArrayPool() {
    for (const Block& block : blocks_) release_large(block.data, block.capacity * sizeof(T));
  }

  // Starts a new array at the end of the pool.
  void open_array() { open_ = used_; }

  // A new element at the end of the open array, value-initialised; valid
  // until the next call of append().
  T& append() {
    if (blocks_.empty() || used_ == blocks_.back().capacity) move_open_array();
    return *::new (static_cast<void*>(blocks_.back().data + used_++)) T();
  }

  // The elements of the open array, the last one included.
  std::span<T> open_elements() {
    return blocks_.empty() ? std::span<T>() : std::span<T>(blocks_.back().data + open_, used_ - open_);
  }

  // The number of elements of the open array.
  std::size_t open_size() const { return used_ - open_; }

  // Closes the open array and gives it.
  std::span<T> close_array() {
    const std::span<T> array = open_elements();
    open_ = used_;
    return array;
  }

  // Shortens the open array to its first `count` elements; the room of the
  // others is given out again.
  void truncate_open(std::size_t count) {
    if (used_ - open_ > count) used_ = open_ + count;
  }

  // Gives back the room of `array`, the array that close_array() gave last:
  // the next array begins where it began.
  void drop_last_array(std::span<const T> array) {
    if (array.empty()) return;
    used_ = static_cast<std::size_t>(array.data() - blocks_.back().data);
    open_ = used_;
  }

  // Takes the room for an open array of `count` elements now, so that
  // appending that many takes no memory.
  void reserve_open(std::size_t count) {
    if (!blocks_.empty() && blocks_.back().capacity - open_ >= count) return;
    move_open_array(count);
  }

  // The memory that the pool holds, in bytes; and the part of it up to the
  // last element given out, which is what the pool has written to.
  std::size_t bytes() const {
    std::size_t total = 0;
    for (const Block& block : blocks_) total += block.capacity * sizeof(T);
    return total;
  }
  std::size_t used_bytes() const {
    return blocks_.empty() ? 0 : bytes() - (blocks_.back().capacity - used_) * sizeof(T);
  }

 private:
  static constexpr std::size_t kFirstBlockBytes = std::size_t{64} << 10;
  static constexpr std::size_t kLastBlockBytes = std::size_t{8} << 20;
  struct Block {
    T* data;
    std::size_t capacity;
  };

  // Room for the open array to grow, at least `at_least` elements: the
  // last block grown in place when the array fills it alone, else a new
  // block with the array moved to its start (the room that the array held
  // in the old block stays unused).
  void move_open_array(std::size_t at_least = 0) {
    const std::size_t open_count = used_ - open_;
    // Blocks grow from small ones for small files to large ones.
    const std::size_t bytes =
        blocks_.empty() ? kFirstBlockBytes : std::min(kLastBlockBytes, 2 * blocks_.back().capacity * sizeof(T));
    const std::size_t capacity = std::max({2 * open_count, at_least, bytes / sizeof(T)});
    if (capacity > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    if (!blocks_.empty() && open_ == 0) {
      // The open array fills the block alone (a statement of many
      // transactions): no closed array is in it, and the block grows in
      // place where the system can move its pages.
      Block& block = blocks_.back();
      block.data = static_cast<T*>(grow_large(block.data, block.capacity * sizeof(T), capacity * sizeof(T)));
      block.capacity = capacity;
      return;
    }
    // The list's room first: once the block is taken, recording it cannot
    // fail and lose it.
    if (blocks_.size() == blocks_.capacity()) blocks_.reserve(2 * blocks_.size() + 1);
    Block block{static_cast<T*>(allocate_large(capacity * sizeof(T))), capacity};
    if (open_count > 0)
      std::memcpy(static_cast<void*>(block.data), blocks_.back().data + open_, open_count * sizeof(T));
    blocks_.push_back(block);
    open_ = 0;
    used_ = open_count;
  }

  std::vector<Block> blocks_;
  std::size_t used_ = 0;  // elements given out of the last block
  std::size_t open_ = 0;  // where the open array begins in the last block
};

}  // namespace common
