#include "mapping/field_values.h"

#include "common/char_class.h"

namespace mapping {

FieldValue FieldValues::spaced_text(reader::TextRef ref, bool spaced) {
  if (!spaced || !ref.has_value()) return text(ref);
  // The words of the stretch joined by single spaces; it begins and ends
  // with a word, and stretches of single spaces between words stay whole.
  spaced_.clear();
  common::for_each_single_spaced_stretch(list_.text(ref), [this](std::string_view part) {
    if (!spaced_.empty()) spaced_.push_back(' ');
    spaced_.append(part);
  });
  return text(spaced_);
}

}  // namespace mapping
