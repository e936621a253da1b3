#include "reader/tag86.h"

namespace reader {

std::optional<TransactionDetails> _parse_tag_86(std::string_view value, ReadContext& context) {
  // Single-line texts are mostly normalised already and are read where they
  // stand. The others are normalised into the context's reused storage.
  const bool read_in_place = is_normalised_detail_text(value);
  std::string_view text = value;
  if (!read_in_place) {
    context.detail_text.assign(value);
    text = context.detail_text.text();
  }
  if (!context.subfield_separator.empty() && text.find(context.subfield_separator) != std::string_view::npos) {
    return std::nullopt;
  }

  TransactionDetails details = _parse_86(text);
  if (!read_in_place) {
    // Keep each text as a view into the value where it stands there
    // unchanged, and as a copy otherwise: the storage is reused.
    for (OptionalText* field : {&details.title, &details.counterparty_name, &details.counterparty_account,
                                &details.bank_operation_code}) {
      if (!field->has_value()) continue;
      const auto in_value = context.detail_text.in_value(field->text());
      *field = OptionalText::of(in_value ? *in_value : context.arena.store(field->text()));
    }
  }
  return details;
}

}  // namespace reader
