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
    // The texts found in the normalised text are kept as the stretches of
    // the value they stand in: the storage of the normalised text is reused.
    auto in_value = [&](std::optional<std::string_view>& field, bool* spaced) {
      if (!field) return;
      const NormalisedDetailText::Stretch stretch = context.detail_text.in_value(*field);
      field = stretch.text;
      if (spaced != nullptr) *spaced = !stretch.exact;
    };
    in_value(details.title, &details.title_spaced);
    in_value(details.counterparty_name, &details.counterparty_name_spaced);
    // Runs of digits: single words, which stand in the value unchanged.
    in_value(details.counterparty_account, nullptr);
    in_value(details.bank_operation_code, nullptr);
  }
  return details;
}

}  // namespace reader
