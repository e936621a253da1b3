// Texts joined with a separator between each two, as the help screen and the
// usage errors list flags, choices and arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cli {

inline std::string join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += separator;
    joined += parts[i];
  }
  return joined;
}

}  // namespace cli
