#include "reader/detail_text.h"

#include "common/text/char_class.h"

namespace reader {

void NormalisedDetailText::assign(std::string_view value) {
  // The text is never longer than the value.
  reserve(value.size());
  text_ = std::string_view(buffer_.data(), common::collapse_white_space(value, buffer_.data()));
}

}  // namespace reader
