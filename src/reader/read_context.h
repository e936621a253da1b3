// ReadContext: what the reading steps of one parse share, made by
// parse_content and handed down explicitly: where the texts made while
// reading are stored, the scratch storage of :86: texts, and the subfield
// separator of the reader.
#pragma once

#include <string_view>

#include "common/text_arena.h"
#include "reader/detail_text.h"

namespace reader {

struct ReadContext {
  common::TextArena& arena;             // outlives the records
  std::string_view subfield_separator;  // empty: every :86: text is free text
  NormalisedDetailText detail_text;     // reused from one :86: text to the next
};

}  // namespace reader
