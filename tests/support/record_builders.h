// Statement and transaction records made by hand, for tests of the stages
// after the reader.
#pragma once

#include <string_view>
#include <vector>

#include "reader/records.h"

namespace testing_support {

inline reader::OptionalText text(std::string_view value) { return reader::OptionalText::of(value); }

}  // namespace testing_support
