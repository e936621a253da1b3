// Placeholder until the number text lands.
#include "common/number_text.h"

#include <stdexcept>

namespace common {
void append_number_text(std::string&, double) { throw std::logic_error("not implemented"); }
std::string number_text(double value) {
  std::string out;
  append_number_text(out, value);
  return out;
}
}  // namespace common
