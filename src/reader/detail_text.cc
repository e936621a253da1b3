#include "reader/detail_text.h"

#include <cstring>

#include "common/char_class.h"

namespace reader {

void NormalisedDetailText::assign(std::string_view value) {
  // Stretches whose white space is single spaces between words stand in the
  // text as in the value; every other run of white space becomes one space.
  // The first such run decides whether the value is its own text.
  std::size_t end = common::find_irregular_white_space(value, 0);
  if (end == value.size()) {
    text_ = value;
    return;
  }
  // The text is never longer than the value; grow the buffer only when a
  // value is longer than every one before it.
  if (buffer_.size() < value.size()) buffer_.resize(value.size());
  char* const out = buffer_.data();
  std::size_t length = 0;
  std::size_t begin = 0;
  for (;;) {
    if (end > begin) {
      if (length > 0) out[length++] = ' ';
      std::memcpy(out + length, value.data() + begin, end - begin);
      length += end - begin;
    }
    begin = common::skip_white_space(value, end);
    if (begin == value.size()) break;
    end = common::find_irregular_white_space(value, begin);
  }
  text_ = std::string_view(buffer_.data(), length);
}

}  // namespace reader
