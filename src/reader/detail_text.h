// Normalising the text of a :86: tag: every line trimmed, the lines joined
// with single spaces, every run of white space made one space, the ends
// trimmed. The result is the words of the text (runs of anything but white
// space) joined by single spaces.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace reader {

// True when `value` is its own normalised form, so that it can be read
// where it stands.
bool is_normalised_detail_text(std::string_view value);

// The normalised form of one value, and where its pieces stand in the
// value, so that the texts read from it can be kept as stretches of the
// value. Reusable: assign() keeps the storage of the previous value.
class NormalisedDetailText {
 public:
  // Normalises `value`, which must outlive the use of this object. Most
  // single-line texts are their own normalised form and are used as they
  // stand.
  void assign(std::string_view value);

  // The normalised text; valid until the next assign().
  std::string_view text() const { return text_; }

  // Where `part`, a view into text() that begins and ends with a character
  // other than white space, stands in the value: the stretch from its first
  // character to its last. `exact` when the stretch is the part itself; not
  // when the part spans a place where white space other than one plain space
  // (a line break, a run of spaces, a tab) was joined: the words of the
  // stretch joined by single spaces are then the part.
  struct Stretch {
    std::string_view text;
    bool exact = true;
  };
  Stretch in_value(std::string_view part) const;

 private:
  // A stretch of the text copied from the value unchanged. Each one ends
  // where the next begins, less the joining space between them.
  struct Segment {
    std::size_t text_begin;
    std::size_t value_begin;
  };

  std::string_view value_;
  std::string_view text_;
  bool in_place_ = true;  // text_ is value_ itself
  std::string buffer_;
  std::vector<Segment> segments_;
};

}  // namespace reader
