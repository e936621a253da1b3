// The encodings in which the reader reads a statement file: UTF-8, the
// default that the settings block names (common::INPUT_ENCODING), one of
// the three single-byte code pages of Polish banks (common/text/code_pages.h),
// or "auto": UTF-8 when the file is well-formed UTF-8, and otherwise the
// code page whose reading the file's bytes make certain
// (common/text/code_page_detection.h).
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "common/text/code_pages.h"

namespace reader {

enum class InputEncoding { utf8, cp852, iso_8859_2, cp1250, detect };

// The names by which the command line chooses them, in this order.
inline constexpr std::array<std::string_view, 5> kInputEncodingNames = {"utf-8", "cp852", "iso-8859-2", "cp1250",
                                                                        "auto"};

// The encoding of one of kInputEncodingNames.
std::optional<InputEncoding> input_encoding_named(std::string_view name);

// The code page of an encoding that is one.
std::optional<common::CodePage> code_page_of(InputEncoding encoding);

}  // namespace reader
