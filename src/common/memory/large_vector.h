// LargeVector: a list of many elements that are copied as their bytes,
// such as the statement records of a file, in one block of allocate_large
// (large_memory.h). The block grows without a copy where the system can
// move its pages, so that growing never holds the elements twice: the
// memory a list takes stays that of its elements, rounded up to pages.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "common/memory/large_memory.h"

namespace common {

template <class T>
class LargeVector {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                "elements are moved by copying their bytes and never destroyed");

 public:
  LargeVector() = default;
  ~LargeVector() { release_large(data_, capacity_ * sizeof(T)); }
  LargeVector(LargeVector&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  LargeVector& operator=(LargeVector&& other) noexcept {
    LargeVector moved(std::move(other));
    std::swap(data_, moved.data_);
    std::swap(size_, moved.size_);
    std::swap(capacity_, moved.capacity_);
    return *this;
  }

  void push_back(const T& value) {
    if (size_ == capacity_) grow();
    std::memcpy(static_cast<void*>(data_ + size_), &value, sizeof(T));
    ++size_;
  }
  void clear() { size_ = 0; }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }

 private:
  static constexpr std::size_t kFirstCapacity = 64;

  void grow() {
    const std::size_t capacity = capacity_ == 0 ? kFirstCapacity : 2 * capacity_;
    if (capacity > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    void* block = data_ == nullptr ? allocate_large(capacity * sizeof(T))
                                   : grow_large(data_, capacity_ * sizeof(T), capacity * sizeof(T));
    data_ = static_cast<T*>(block);
    capacity_ = capacity;
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace common
