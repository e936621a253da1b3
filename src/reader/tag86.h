// _parse_tag_86: the value of a :86: tag, the details of the transaction
// whose :61: line stands before it. Three files tell the story: this one
// takes the tag's value; detail_text.h normalises it (every line trimmed,
// the lines joined with single spaces, every run of white space one space);
// detail_keywords.h reads the normalised text by its leading code and its
// keywords.
#pragma once

#include <optional>
#include <string_view>

#include "reader/detail_keywords.h"
#include "reader/detail_text.h"

namespace reader {

// The details of `value`, normalised into `text`: the texts of the result
// view into text.text(). A text that holds `subfield_separator` (never,
// with the empty separator that the program uses) would be read as
// subfields, which fill no field: it gives nothing, and its transaction
// stays as it was.
std::optional<TransactionDetails> _parse_tag_86(std::string_view value, std::string_view subfield_separator,
                                                NormalisedDetailText& text);

// The details of `value` read as free text, as with the empty separator:
// every text gives them.
TransactionDetails read_free_text_details(std::string_view value, NormalisedDetailText& text);

}  // namespace reader
