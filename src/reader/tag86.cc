// MT940Parser::_parse_tag_86: the value of a :86: tag, normalised and read
// as free text, or, with a subfield separator that occurs in it, as
// subfields.
#include <string>

#include "common/char_class.h"
#include "common/utf8.h"
#include "reader/detail_text.h"
#include "reader/mt940_parser.h"

namespace reader {

TransactionDetails MT940Parser::_parse_tag_86(std::string_view value, common::TextArena& arena) const {
  // Single-line texts are mostly normalised already and are read where they
  // stand. The others are normalised into storage that is reused from one
  // tag to the next, so the texts kept from them are views into the value
  // where they stand there unchanged, and copies in the arena otherwise.
  thread_local NormalisedDetailText normalised;
  const bool read_in_place = is_normalised_detail_text(value);
  std::string_view text = value;
  if (!read_in_place) {
    normalised.assign(value);
    text = normalised.text();
  }

  if (!subfield_separator_.empty() && text.find(subfield_separator_) != std::string_view::npos) {
    TransactionDetails details;
    _extract_subfield_data(_parse_subfields(text), details);
    return details;
  }

  TransactionDetails details = _parse_86(text);
  if (!read_in_place) {
    for (Field& field : details.fields) {
      if (!field.is_text()) continue;
      const auto in_value = normalised.in_value(field.text());
      field = Field::of(in_value ? *in_value : arena.store(field.text()));
    }
  }
  return details;
}

SubfieldList MT940Parser::_parse_subfields(std::string_view text) const {
  SubfieldList subfields;
  if (subfield_separator_.empty()) return subfields;
  std::size_t piece_begin = 0;
  for (;;) {
    const std::size_t separator = text.find(subfield_separator_, piece_begin);
    const std::string_view piece =
        text.substr(piece_begin, separator == std::string_view::npos ? std::string_view::npos : separator - piece_begin);
    // The code is the first two characters, whatever they are; pieces of
    // fewer characters give no subfield.
    std::size_t code_length = 0;
    int characters = 0;
    while (characters < 2 && code_length < piece.size()) {
      code_length += common::utf8_char_length(piece, code_length);
      ++characters;
    }
    if (characters == 2) {
      const std::string_view code = piece.substr(0, code_length);
      const std::string_view content = common::trim(piece.substr(code_length));
      bool seen = false;
      for (auto& subfield : subfields) {
        if (subfield.first == code) {
          subfield.second = content;  // a repeated code keeps its first place
          seen = true;
          break;
        }
      }
      if (!seen) subfields.emplace_back(code, content);
    }
    if (separator == std::string_view::npos) break;
    piece_begin = separator + subfield_separator_.size();
  }
  return subfields;
}

void _extract_subfield_data(const SubfieldList&, TransactionDetails&) {}

}  // namespace reader
