#include "common/text_store.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace common {
namespace {

constexpr std::size_t kChunkSize = 64 * 1024;
constexpr std::uint64_t kSpace = TextRef::kNone;  // numbers from 0 to kSpace - 1

void check_space(std::uint64_t end) {
  if (end > kSpace) throw std::length_error("Tekst wyciągu większy niż 4 GiB");
}

bool holds(const char* begin, std::size_t size, std::string_view text) {
  return text.data() >= begin && text.data() + text.size() <= begin + size;
}

}  // namespace

TextStore::TextStore(TextBuffer source) : source_(std::move(source)), end_(source_.size()) { check_space(end_); }

char* TextStore::allocate(std::size_t size) {
  if (chunks_.empty() || chunks_.back().capacity - chunks_.back().size < size) {
    // A text larger than a quarter chunk gets a chunk of its own, so that
    // the room left in the current chunk is not wasted.
    const std::size_t capacity = std::max(size, kChunkSize);
    if (size > kChunkSize / 4 && !chunks_.empty()) {
      Chunk own{std::make_unique_for_overwrite<char[]>(capacity), size, capacity, end_};
      check_space(end_ + size);
      end_ += size;
      char* data = own.data.get();
      chunks_.insert(chunks_.end() - 1, std::move(own));  // the current chunk stays last
      return data;
    }
    check_space(end_ + capacity);
    chunks_.push_back({std::make_unique_for_overwrite<char[]>(capacity), 0, capacity, end_});
    end_ += capacity;
  }
  Chunk& chunk = chunks_.back();
  char* data = chunk.data.get() + chunk.size;
  chunk.size += size;
  return data;
}

std::string_view TextStore::store(std::string_view text) {
  if (text.empty()) return {};
  char* copy = allocate(text.size());
  std::memcpy(copy, text.data(), text.size());
  return {copy, text.size()};
}

const TextStore::Chunk* TextStore::chunk_of(std::string_view text) const {
  // Texts are mostly read soon after they are made: look from the newest.
  for (auto chunk = chunks_.rbegin(); chunk != chunks_.rend(); ++chunk) {
    if (holds(chunk->data.get(), chunk->size, text)) return &*chunk;
  }
  return nullptr;
}

TextRef TextStore::ref(std::string_view text) const {
  if (text.empty()) return {0, 0};
  const auto size = static_cast<std::uint32_t>(text.size());
  if (holds(source_.data(), source_.size(), text)) {
    return {static_cast<std::uint32_t>(text.data() - source_.data()), size};
  }
  if (const Chunk* chunk = chunk_of(text)) {
    return {static_cast<std::uint32_t>(chunk->first + static_cast<std::uint64_t>(text.data() - chunk->data.get())), size};
  }
  throw std::logic_error("a text outside the store");
}

std::string_view TextStore::view(TextRef ref) const {
  if (ref.size == 0) return {};
  if (ref.offset < source_.size()) return {source_.data() + ref.offset, ref.size};
  for (const Chunk& chunk : chunks_) {
    if (ref.offset >= chunk.first && ref.offset - chunk.first < chunk.capacity) {
      return {chunk.data.get() + (ref.offset - chunk.first), ref.size};
    }
  }
  throw std::logic_error("a reference outside the store");
}

}  // namespace common
