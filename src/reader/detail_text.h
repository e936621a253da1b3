// Normalising the text of a :86: tag: every line trimmed, the lines joined
// with single spaces, every run of white space made one space, the ends
// trimmed. The result is the words of the text (runs of anything but white
// space) joined by single spaces.
#pragma once

#include <string>
#include <string_view>

namespace reader {

// The normalised form of one value. Reusable: assign() keeps the storage of
// the previous value.
class NormalisedDetailText {
 public:
  // Normalises `value` into the object's storage.
  void assign(std::string_view value);

  // The normalised text; valid until the next assign().
  std::string_view text() const { return text_; }

 private:
  std::string_view text_;
  std::string buffer_;
};

}  // namespace reader
