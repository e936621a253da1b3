// One UTF-8 sequence checked by the table of well-formed byte sequences of
// the Unicode standard (3.9, table 3-7): the second byte's range depends on
// the lead byte, which rules out overlong forms, surrogates and code points
// above U+10FFFF.
#pragma once

#include <cstddef>

namespace common {

struct Utf8SequenceCheck {
  std::size_t length;  // bytes of the sequence, 0 on a fault
  const char* reason;  // set on a fault: "invalid start byte", "invalid
                       // continuation byte" or "unexpected end of data"
};

// The check of the sequence at `s[pos]` of `size` bytes, whose first byte
// is not ASCII.
Utf8SequenceCheck check_utf8_sequence(const unsigned char* s, std::size_t pos, std::size_t size);

}  // namespace common
