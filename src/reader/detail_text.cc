#include "reader/detail_text.h"

#include "common/char_class.h"

namespace reader {

void NormalisedDetailText::assign(std::string_view value) {
  // The text is never longer than the value; grow the buffer only when a
  // value is longer than every one before it.
  if (buffer_.size() < value.size() + common::kCollapseRoom) buffer_.resize(value.size() + common::kCollapseRoom);
  text_ = std::string_view(buffer_.data(), common::collapse_white_space(value, buffer_.data()));
}

}  // namespace reader
