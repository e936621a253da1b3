// Normalising the text of a :86: tag: every line trimmed, the lines joined
// with single spaces, every run of white space made one space, the ends
// trimmed. The result is the words of the text (runs of anything but white
// space) joined by single spaces.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/text/char_class.h"

namespace reader {

// The normalised form of one value. Reusable: assign() keeps the storage of
// the previous value.
class NormalisedDetailText {
 public:
  // Normalises `value` into the object's storage, which grows only for a
  // value longer than every one before it and than `size` of reserve().
  void assign(std::string_view value);
  // Takes the storage for a value of `size` bytes now.
  void reserve(std::size_t size) {
    if (buffer_.size() < size) buffer_.resize(size);
  }

  // The normalised text; valid until the next assign().
  std::string_view text() const { return text_; }

 private:
  std::string_view text_;
  std::string buffer_;
};

}  // namespace reader
