// ReadContext: what the reading steps of one parse share, made by
// parse_content and handed down explicitly: the texts of the parse, the
// storage of the transactions, the scratch storage of :86: texts, and the
// subfield separator of the reader.
#pragma once

#include <string_view>

#include "common/large_memory.h"
#include "common/text_store.h"
#include "reader/detail_text.h"
#include "reader/records.h"

namespace reader {

struct ReadContext {
  common::TextStore& texts;                                // the input text and the texts made while reading
  common::ArrayPool<TransactionRecord>& transactions;     // the lists of transactions
  std::string_view subfield_separator;  // empty: every :86: text is free text
  NormalisedDetailText detail_text;     // reused from one :86: text to the next
};

}  // namespace reader
