#include "reader/detail_text.h"

#include <cstring>

#include "common/char_class.h"

namespace reader {

bool is_normalised_detail_text(std::string_view value) {
  // White space is allowed only as one plain space between two words.
  return common::find_irregular_white_space(value, 0) == value.size();
}

void NormalisedDetailText::assign(std::string_view value) {
  value_ = value;
  in_place_ = is_normalised_detail_text(value);
  if (in_place_) {
    text_ = value;
    return;
  }
  segments_.clear();
  // The text is never longer than the value; grow the buffer only when a
  // value is longer than every one before it.
  if (buffer_.size() < value.size()) buffer_.resize(value.size());
  char* const out = buffer_.data();
  std::size_t length = 0;
  // Stretches whose white space is single spaces between words stand in the
  // text as in the value; every other run of white space becomes one space
  // and begins a new segment.
  common::for_each_single_spaced_stretch(value, [&](std::string_view part) {
    if (length > 0) out[length++] = ' ';
    segments_.push_back({length, static_cast<std::size_t>(part.data() - value.data())});
    std::memcpy(out + length, part.data(), part.size());
    length += part.size();
  });
  text_ = std::string_view(buffer_.data(), length);
}

NormalisedDetailText::Stretch NormalisedDetailText::in_value(std::string_view part) const {
  if (in_place_) return {part, true};
  if (part.empty()) return {value_.substr(0, 0), true};
  // Each segment stands in the value unchanged and ends right before the
  // joining space of the next one.
  auto value_position = [this](std::size_t text_position, std::size_t& segment) {
    while (segment + 1 < segments_.size() && segments_[segment + 1].text_begin <= text_position) ++segment;
    return segments_[segment].value_begin + (text_position - segments_[segment].text_begin);
  };
  const std::size_t begin = static_cast<std::size_t>(part.data() - buffer_.data());
  std::size_t segment = 0;
  const std::size_t value_begin = value_position(begin, segment);
  const std::size_t first_segment = segment;
  const std::size_t value_last = value_position(begin + part.size() - 1, segment);
  return {value_.substr(value_begin, value_last + 1 - value_begin), segment == first_segment};
}

}  // namespace reader
