/*
 * Turns one field of a statement or transaction record into a FieldValue, chosen by its
 * enumerator. The value_of overloads pick the field and pass stored references to text, date or
 * spaced_text, while numbers go straight into the result. A field without a value comes back as a
 * default FieldValue. Dates and respaced texts are both built in made_, so the next such call
 * changes what it holds.
 */
#include "reader/records.h"

#include "common/char_class.h"
#include "reader/date.h"

namespace reader {

FieldValue FieldReader::text(TextRef ref) {
  if (!ref.has_value()) return {};
  return {FieldValue::Kind::text, store_.view(ref), 0.0};
}

FieldValue FieldReader::date(TextRef ref) {
  if (!ref.has_value()) return {};
  _parse_date(store_.view(ref), made_);
  return {FieldValue::Kind::text, made_, 0.0};
}

FieldValue FieldReader::spaced_text(TextRef ref, bool spaced) {
  // Only a text flagged as spaced is rebuilt; any other is taken from the store as it stands.
  if (!spaced || !ref.has_value()) return text(ref);
  // The words of the stretch joined by single spaces; it begins and ends
  // with a word, and stretches of single spaces between words stay whole.
  made_.clear();
  common::for_each_single_spaced_stretch(store_.view(ref), [this](std::string_view part) {
    // The space goes in front of every stretch but the first: "JAN  KOWALSKI" gives "JAN", then "
    // KOWALSKI", with none at either end.
    if (!made_.empty()) made_.push_back(' ');
    made_.append(part);
  });
  return {FieldValue::Kind::text, made_, 0.0};
}

FieldValue FieldReader::value_of(const StatementRecord& record, StatementField field) {
  switch (field) {
    case StatementField::account_number: return text(record.account_number);
    case StatementField::statement_date: return date(record.statement_date);
    case StatementField::currency: return text(record.currency);
    case StatementField::opening_balance:
      // Tests whether the balance is present, not its amount, so a balance of 0.0 is still a
      // number.
      return record.opening_balance ? FieldValue{FieldValue::Kind::number, {}, *record.opening_balance} : FieldValue{};
    case StatementField::closing_balance:
      return record.closing_balance ? FieldValue{FieldValue::Kind::number, {}, *record.closing_balance} : FieldValue{};
    // The transactions are a list and have no single value.
    case StatementField::entries: break;
  }
  return {};
}

FieldValue FieldReader::value_of(const TransactionRecord& record, TransactionField field) {
  switch (field) {
    case TransactionField::operation_date: return date(record.operation_date);
    case TransactionField::operation_side:
      if (record.operation_side == 0) return {};
      // Any nonzero side other than 'C' reads as "D".
      return {FieldValue::Kind::text, record.operation_side == 'C' ? "C" : "D", 0.0};
    case TransactionField::amount: return {FieldValue::Kind::number, {}, record.amount};
    case TransactionField::counterparty_name:
      return spaced_text(record.counterparty_name, record.counterparty_name_spaced);
    case TransactionField::title: return spaced_text(record.title, record.title_spaced);
    case TransactionField::counterparty_account: return text(record.counterparty_account);
    case TransactionField::bank_operation_code: return text(record.bank_operation_code);
    case TransactionField::operation_id: return text(record.operation_id);
    case TransactionField::bank_reference: return text(record.bank_reference);
    // With this default, the compiler's switch warning won't point out a newly added enumerator;
    // it would read as empty.
    default: return {};  // the fields that nothing fills
  }
}

}  // namespace reader
