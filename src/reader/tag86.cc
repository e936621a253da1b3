/*
 * Normalises a value into the caller's buffer and parses it there, so the details last only until
 * the next assign.
 */
#include "reader/tag86.h"

namespace reader {

std::optional<TransactionDetails> _parse_tag_86(std::string_view value, std::string_view subfield_separator,
                                                NormalisedDetailText& text) {
  text.assign(value);
  // An empty separator would be found at 0 in every text.
  if (!subfield_separator.empty() && text.text().find(subfield_separator) != std::string_view::npos) {
    return std::nullopt;
  }
  return _parse_86(text.text());
}

TransactionDetails read_free_text_details(std::string_view value, NormalisedDetailText& text) {
  text.assign(value);
  return _parse_86(text.text());
}

}  // namespace reader
