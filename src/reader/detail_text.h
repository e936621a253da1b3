// Normalising the text of a :86: tag: every line trimmed, the lines joined
// with single spaces, every run of white space made one space, the ends
// trimmed. The result is the words of the text (runs of anything but white
// space) joined by single spaces.
#pragma once

#include <string>
#include <string_view>

#include "common/text_arena.h"

namespace reader {

// True when `value` is its own normalised form, so that it can be read
// where it stands.
bool is_normalised_detail_text(std::string_view value);

// Writes the normalised form of `value` into `out`, replacing its content.
void normalise_detail_text(std::string_view value, std::string& out);

// A text to keep from `normalised`, the normalised form of `value`, where
// `part` views into `normalised`. Returns the same bytes where they stand
// in `value` when they stand there unchanged (no line break or run of white
// space inside them), and otherwise a copy stored in `arena`. An empty part
// gives an empty view into neither.
std::string_view keep_detail_part(std::string_view value, std::string_view normalised, std::string_view part,
                                  common::TextArena& arena);

}  // namespace reader
