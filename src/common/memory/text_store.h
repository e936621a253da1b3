// TextStore: one large text and compact references to stretches of it. A
// TextRef names a stretch in eight bytes instead of a view's sixteen, so
// that records of millions of texts stay small: its offset in 40 bits and
// its size in 24. The few stretches that do not fit (a text beyond 1 TiB, a
// stretch of 16 MiB or more) are kept in a list of the store, and their
// reference names their place there; so a text of any size can be referred
// to. The same list holds the few texts that are no stretch of the text but
// several joined (join()), which the store keeps in storage of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/memory/large_memory.h"

namespace common {

// A stretch of a TextStore's text, or none.
class TextRef {
 public:
  TextRef() = default;  // none
  bool has_value() const { return bits_ != kNone; }
  bool operator==(const TextRef&) const = default;

 private:
  friend class TextStore;
  static constexpr unsigned kSizeBits = 24;
  static constexpr std::uint64_t kSizeMask = (std::uint64_t{1} << kSizeBits) - 1;
  static constexpr std::uint64_t kLong = kSizeMask;  // the size of a stretch kept in the list
  static constexpr std::uint64_t kMaxOffset = (std::uint64_t{1} << (64 - kSizeBits)) - 1;
  static constexpr std::uint64_t kNone = ~std::uint64_t{0};

  TextRef(std::uint64_t offset, std::uint64_t size) : bits_(offset << kSizeBits | size) {}

  std::uint64_t bits_ = kNone;
};

class TextStore {
 public:
  TextStore() = default;
  explicit TextStore(TextBuffer text) : text_(std::move(text)) {}

  std::string_view text() const { return text_.view(); }

  // The stretch of `piece`, which must view into text(); every empty piece
  // is the empty stretch at 0.
  TextRef ref(std::string_view piece) {
    const auto offset = static_cast<std::uint64_t>(piece.data() - text_.data());
    const std::uint64_t size = piece.size();
    if (size == 0) return TextRef(0, 0);
    if (size < TextRef::kLong && offset < TextRef::kMaxOffset) return TextRef(offset, size);
    return listed({offset, size, false});
  }

  // The text of `first` (which has a value) and `more`, joined with a line
  // feed: a text of the store's own. Joining onto the text that the last
  // join gave extends that text in place, so that n pieces joined one after
  // the other cost their own size once: `first` then names the longer text
  // too.
  TextRef join(TextRef first, std::string_view more) {
    // `first`, and `more`, may be joined texts of the store: their places
    // are taken before the room grows, and they are copied within it.
    const std::size_t more_joined = joined_offset(more);
    const auto more_now = [&] {
      return more_joined == kNotJoined ? more : std::string_view(joined_).substr(more_joined, more.size());
    };
    const std::uint64_t size = first.bits_ & TextRef::kSizeMask;
    if (size == TextRef::kLong) {
      LongStretch& stretch = long_stretches_[first.bits_ >> TextRef::kSizeBits];
      if (stretch.joined && stretch.offset + stretch.size == joined_.size()) {
        joined_.reserve(joined_.size() + 1 + more.size());
        joined_ += '\n';
        joined_.append(more_now());
        stretch.size += 1 + more.size();
        return first;
      }
    }
    const std::uint64_t offset = joined_.size();
    const std::size_t size_joined = view(first).size() + 1 + more.size();
    joined_.reserve(offset + size_joined);
    joined_.append(view(first));
    joined_ += '\n';
    joined_.append(more_now());
    return listed({offset, size_joined, true});
  }

  // What the store holds beyond its text: the texts of join() and the
  // listed stretches. A store rolled back to a mark forgets the references
  // made after it, and makes the same ones again.
  struct Mark {
    std::size_t joined = 0;
    std::size_t listed = 0;
  };
  Mark mark() const { return {joined_.size(), long_stretches_.size()}; }
  void roll_back(Mark mark) {
    joined_.resize(mark.joined);
    long_stretches_.resize(mark.listed);
  }
  // Takes the room for `joined` more bytes of joined texts and `listed`
  // more listed stretches now, so that making them takes no memory.
  void reserve_more(std::size_t joined, std::size_t listed) {
    joined_.reserve(joined_.size() + joined);
    long_stretches_.reserve(long_stretches_.size() + listed);
  }
  // The memory that the store holds beyond its text, in bytes.
  std::size_t extra_bytes() const {
    // An empty string's room is within the string itself.
    return joined_.capacity() - std::string().capacity() + long_stretches_.capacity() * sizeof(LongStretch);
  }

  // The stretch named by `ref`, which has a value.
  std::string_view view(TextRef ref) const {
    const std::uint64_t size = ref.bits_ & TextRef::kSizeMask;
    const std::uint64_t offset = ref.bits_ >> TextRef::kSizeBits;
    if (size != TextRef::kLong) return {text_.data() + offset, size};
    const LongStretch& stretch = long_stretches_[offset];
    return {(stretch.joined ? joined_.data() : text_.data()) + stretch.offset, stretch.size};
  }

 private:
  struct LongStretch {
    std::uint64_t offset;
    std::uint64_t size;
    bool joined;  // in joined_, else in text_
  };

  static constexpr std::size_t kNotJoined = static_cast<std::size_t>(-1);
  // Where `text` stands among the joined texts, or kNotJoined.
  std::size_t joined_offset(std::string_view text) const {
    const auto at = reinterpret_cast<std::uintptr_t>(text.data());
    const auto begin = reinterpret_cast<std::uintptr_t>(joined_.data());
    return at >= begin && at < begin + joined_.size() ? static_cast<std::size_t>(at - begin) : kNotJoined;
  }

  TextRef listed(const LongStretch& stretch) {
    long_stretches_.push_back(stretch);
    return TextRef(long_stretches_.size() - 1, TextRef::kLong);
  }

  TextBuffer text_;
  std::vector<LongStretch> long_stretches_;
  std::string joined_;  // the texts of join(), one after the other
};

}  // namespace common
