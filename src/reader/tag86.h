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
#include "reader/read_context.h"

namespace reader {

// The details of `value`. A text that holds the context's subfield
// separator (never, with the empty separator that the program uses) would
// be read as subfields, which fill no field: it gives nothing, and its
// transaction stays as it was. The texts of the result view into `value`:
// where one runs over a line break or a run of white space, its stretch of
// the value, marked as spaced.
std::optional<TransactionDetails> _parse_tag_86(std::string_view value, ReadContext& context);

}  // namespace reader
