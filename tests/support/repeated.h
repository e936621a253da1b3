// A text made of `count` copies of `text`, for inputs built at test time.
#pragma once

#include <cstddef>
#include <string>

namespace testing_support {

inline std::string repeated(const std::string& text, std::size_t count) {
  std::string all;
  all.reserve(text.size() * count);
  for (std::size_t i = 0; i < count; ++i) all += text;
  return all;
}

}  // namespace testing_support
