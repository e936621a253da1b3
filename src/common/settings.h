// The settings block: constants compiled into the program. There is no
// configuration file, environment variable or registry value.
#pragma once

#include <string_view>

namespace common {

// Encoding of the input file, named in the decoding failure message.
inline constexpr std::string_view INPUT_ENCODING = "utf-8";

// Output format of a run without --format.
inline constexpr std::string_view OUTPUT_FORMAT = "json";

// Separator of subfields in :86: texts; empty, so every detail text is read
// as free text.
inline constexpr std::string_view SUBFIELD_SEPARATOR = "";

// The defaults of the counterparty name and the title are the mapping's
// (mapping/config_mapping.h).

}  // namespace common
