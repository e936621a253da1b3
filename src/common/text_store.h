// TextStore: one large text and compact references to stretches of it. A
// TextRef names a stretch in eight bytes instead of a view's sixteen, so
// that records of millions of texts stay small; the text holds at most
// 4 GiB.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/large_memory.h"

namespace common {

// A stretch of a TextStore's text, or none.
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
  // Throws std::runtime_error when the text is larger than 4 GiB.
  explicit TextStore(TextBuffer text);

  std::string_view text() const { return text_.view(); }

  // The stretch of `piece`, which must view into text(); every empty piece
  // is the empty stretch at 0.
  TextRef ref(std::string_view piece) const {
    if (piece.empty()) return {0, 0};
    return {static_cast<std::uint32_t>(piece.data() - text_.data()), static_cast<std::uint32_t>(piece.size())};
  }
  // The stretch named by `ref`, which has a value.
  std::string_view view(TextRef ref) const { return {text_.data() + ref.offset, ref.size}; }

 private:
  TextBuffer text_;
};

}  // namespace common
