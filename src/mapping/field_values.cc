#include "mapping/field_values.h"

#include "common/char_class.h"
#include "reader/date.h"

namespace mapping {
namespace {

FieldValue number(double value) { return {FieldValue::Kind::number, {}, value}; }
FieldValue text_of(std::string_view text) { return {FieldValue::Kind::text, text, 0.0}; }

}  // namespace

FieldValue FieldValues::text(reader::TextRef ref) const {
  return ref.has_value() ? text_of(list_.text(ref)) : FieldValue{};
}

FieldValue FieldValues::date(std::string_view six_digits) {
  reader::_parse_date(six_digits, made_);
  return text_of(made_);
}

FieldValue FieldValues::spaced_text(reader::TextRef ref, bool spaced) {
  if (!spaced || !ref.has_value()) return text(ref);
  // The words of the stretch joined by single spaces; it begins and ends
  // with a word, and stretches of single spaces between words stay whole.
  made_.clear();
  common::for_each_single_spaced_stretch(list_.text(ref), [this](std::string_view part) {
    if (!made_.empty()) made_.push_back(' ');
    made_.append(part);
  });
  return text_of(made_);
}

FieldValue FieldValues::of(const reader::StatementRecord& record, reader::StatementField field) {
  using reader::StatementField;
  switch (field) {
    case StatementField::account_number: return record.account_number ? text_of(*record.account_number) : FieldValue{};
    case StatementField::statement_date: return record.statement_date ? date(*record.statement_date) : FieldValue{};
    case StatementField::currency: return record.currency ? text_of(*record.currency) : FieldValue{};
    case StatementField::opening_balance: return record.opening_balance ? number(*record.opening_balance) : FieldValue{};
    case StatementField::closing_balance: return record.closing_balance ? number(*record.closing_balance) : FieldValue{};
    case StatementField::entries: break;
  }
  return {};
}

FieldValue FieldValues::of(const reader::TransactionRecord& record, reader::TransactionField field) {
  using reader::TransactionField;
  switch (field) {
    case TransactionField::operation_date:
      return record.operation_date.has_value() ? date(list_.text(record.operation_date)) : FieldValue{};
    case TransactionField::operation_side:
      if (record.operation_side == 0) return {};
      return text_of(record.operation_side == 'C' ? "C" : "D");
    case TransactionField::amount: return number(record.amount);
    case TransactionField::counterparty_name:
      return spaced_text(record.counterparty_name, record.counterparty_name_spaced);
    case TransactionField::title: return spaced_text(record.title, record.title_spaced);
    case TransactionField::counterparty_account: return text(record.counterparty_account);
    case TransactionField::bank_operation_code: return text(record.bank_operation_code);
    case TransactionField::operation_id: return text(record.operation_id);
    case TransactionField::bank_reference: return text(record.bank_reference);
    default: return {};  // the fields that nothing fills
  }
}

}  // namespace mapping
