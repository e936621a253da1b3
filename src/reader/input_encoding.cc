/*
 * Translates an encoding's command-line name into its enumerator, and an enumerator into its code
 * page, answering nullopt where there is none.
 */
#include "reader/input_encoding.h"

#include <cstddef>

namespace reader {

std::optional<InputEncoding> input_encoding_named(std::string_view name) {
  // Runs parallel to kInputEncodingNames by index, so both change together; an entry left out here
  // would silently become utf8, the enumerator with value 0.
  constexpr std::array<InputEncoding, kInputEncodingNames.size()> kEncodings = {
      InputEncoding::utf8, InputEncoding::cp852, InputEncoding::iso_8859_2, InputEncoding::cp1250,
      InputEncoding::detect};
  for (std::size_t i = 0; i < kInputEncodingNames.size(); ++i) {
    if (kInputEncodingNames[i] == name) return kEncodings[i];
  }
  return std::nullopt;
}

std::optional<common::CodePage> code_page_of(InputEncoding encoding) {
  switch (encoding) {
    case InputEncoding::cp852: return common::CodePage::cp852;
    case InputEncoding::iso_8859_2: return common::CodePage::iso_8859_2;
    case InputEncoding::cp1250: return common::CodePage::cp1250;
    case InputEncoding::utf8:
    case InputEncoding::detect: break;
  }
  return std::nullopt;
}

}  // namespace reader
