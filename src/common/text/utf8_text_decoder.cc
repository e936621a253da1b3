#include "common/text/utf8_text_decoder.h"

namespace common {

Utf8Decoding decode_utf8_text(std::span<char> bytes) { return utf8_text::decode(bytes); }

}  // namespace common
