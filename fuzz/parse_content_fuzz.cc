// Fuzz target: MT940Parser::parse_content on arbitrary bytes (well-formed
// UTF-8 or not: the reader must never trip over what it is given).
//
// Invariants:
// - the only failure that leaves parse_content is an AmountError, which
//   names the line of its tag;
// - the records are those that _parse_statement makes of the statement
//   blocks that the reference splitter of reference_reader.h finds, and
//   _extract_tags gives the reference's tags for the whole text;
// - the same text with every LF written as CR LF gives the same records, or
//   the same failure;
// - every :61:, :86:, :60F: and :62F: tag of the text reads as the
//   reference readers of its layout say;
// - every line that holds only digits, commas and points converts as the
//   reference conversion says;
// - every amount and balance of the records reads back from its number text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "common/number_text.h"
#include "common/large_memory.h"
#include "common/text_store.h"
#include "fuzz_check.h"
#include "reader/amount.h"
#include "reader/balance.h"
#include "reader/date.h"
#include "reader/mt940_parser.h"
#include "reader/record_dump.h"
#include "reader/statement.h"
#include "reader/tag61.h"
#include "reader/tag86.h"
#include "reader/tag_reader.h"
#include "reference_reader.h"

namespace {

struct Outcome {
  std::optional<reader::StatementList> statements;
  std::string failure;  // the AmountError's message
};

Outcome parse(const reader::MT940Parser& parser, std::string text) {
  Outcome outcome;
  try {
    outcome.statements = parser.parse_content(common::TextBuffer::copy_of(text));
  } catch (const reader::AmountError& error) {
    outcome.failure = error.what();
  }
  return outcome;
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void check_number_text(double value) {
  char buffer[common::kNumberTextRoom + 1];
  *common::write_number_text(buffer, value) = '\0';
  const std::string text = buffer;
  FUZZ_CHECK(same_bits(std::strtod(text.c_str(), nullptr), value));
}

void check_amounts(const reader::StatementList& statements) {
  for (const auto& record : statements.records) {
    for (const auto& balance : {record.opening_balance, record.closing_balance}) {
      if (balance) check_number_text(*balance);
    }
    for (const auto& entry : record.entries) check_number_text(entry.amount);
  }
}

void check_amount_lines(std::string_view text) {
  for (std::size_t begin = 0; begin < text.size();) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(begin, end - begin);
    begin = end + 1;
    const auto expected = fuzz::ref_convert_amount(line);
    if (!expected || line.empty()) continue;
    try {
      const double value = reader::convert_amount(line);
      FUZZ_CHECK(expected->ok);
      FUZZ_CHECK(same_bits(value, expected->value));
    } catch (const reader::AmountError& error) {
      FUZZ_CHECK(!expected->ok);
      FUZZ_CHECK(error.what() == expected->message);
    }
  }
}

// parse_content gives the records that _parse_statement makes of the
// reference's statement blocks, or fails as the first of them fails, naming
// the line of the text where the failing tag begins.
void check_blocks(const std::string& text, const Outcome& outcome) {
  std::string expected_dump, expected_failure;
  for (const fuzz::RefBlock& block : fuzz::ref_statement_blocks(text)) {
    common::TextStore texts = reader::testing::store_of(block.text);
    common::ArrayPool<reader::TransactionRecord> transactions;
    reader::ReadContext context{texts, transactions, "", {}};
    try {
      const std::string dump = reader::testing::dump(reader::_parse_statement(texts.source(), context), texts);
      expected_dump += (expected_dump.empty() ? "" : " ") + dump;
    } catch (const reader::AmountError& error) {
      FUZZ_CHECK(error.tag_line() != nullptr);
      const std::size_t offset = block.offset + static_cast<std::size_t>(error.tag_line() - texts.source().data());
      expected_failure = error.at_line(fuzz::ref_line_of(text, offset)).what();
      break;
    }
  }
  FUZZ_CHECK(outcome.failure == expected_failure);
  if (outcome.statements) FUZZ_CHECK(reader::testing::dump(*outcome.statements) == expected_dump);
}

void check_tags(std::string_view text) {
  common::TextStore texts;
  reader::TagReader tags = reader::_extract_tags(text, texts);
  std::size_t count = 0;
  const auto expected = fuzz::ref_tags(text);
  for (reader::Tag tag; tags.next(tag); ++count) {
    FUZZ_CHECK(count < expected.size());
    FUZZ_CHECK(tag.name == expected[count].first);
    FUZZ_CHECK(tag.value == expected[count].second);
  }
  FUZZ_CHECK(count == expected.size());
}

std::optional<std::string> text_of(const reader::FieldValue& value) {
  FUZZ_CHECK(value.kind != reader::FieldValue::Kind::number);
  if (value.kind == reader::FieldValue::Kind::none) return std::nullopt;
  return std::string(value.text);
}

// Runs `read`, which may fail with an AmountError, and checks that it fails
// exactly when `expected` is a failure, with its message.
template <class Read>
bool reads_as(const fuzz::RefAmount& expected, Read read) {
  try {
    read();
  } catch (const reader::AmountError& error) {
    FUZZ_CHECK(!expected.ok);
    FUZZ_CHECK(error.what() == expected.message);
    return false;
  }
  FUZZ_CHECK(expected.ok);
  return true;
}

void check_statement_line(std::string_view value) {
  const fuzz::RefStatementLine expected = fuzz::ref_statement_line(value);
  const common::TextStore texts = reader::testing::store_of(value);
  reader::TransactionRecord record;
  if (expected.matched) {
    if (!reads_as(expected.amount, [&] { record = reader::_parse_tag_61(texts.source(), texts); })) return;
  } else {
    record = reader::_parse_tag_61(texts.source(), texts);
  }
  reader::FieldReader fields(texts);
  using reader::TransactionField;
  if (!expected.matched) {
    FUZZ_CHECK(record.amount == 0.0 && !std::signbit(record.amount));
    for (std::size_t i = 0; i < reader::kTransactionFieldNames.size(); ++i) {
      const auto field = static_cast<TransactionField>(i);
      if (field != TransactionField::amount) FUZZ_CHECK(!text_of(fields.value_of(record, field)));
    }
    return;
  }
  FUZZ_CHECK(text_of(fields.value_of(record, TransactionField::operation_date)) == expected.date);
  FUZZ_CHECK(text_of(fields.value_of(record, TransactionField::operation_side)) == std::string(1, expected.side));
  FUZZ_CHECK(same_bits(record.amount, expected.amount.value));
  FUZZ_CHECK(text_of(fields.value_of(record, TransactionField::bank_operation_code)) == expected.type_code);
  FUZZ_CHECK(text_of(fields.value_of(record, TransactionField::operation_id)) == expected.reference);
  FUZZ_CHECK(text_of(fields.value_of(record, TransactionField::bank_reference)) == expected.bank_reference);
}

// A field of the details as the mapping reads it: a spaced stretch with
// its white space made single spaces.
std::optional<std::string> detail_of(const std::optional<std::string_view>& text, bool spaced) {
  if (!text) return std::nullopt;
  return spaced ? fuzz::ref_normalise(*text) : std::string(*text);
}

void check_details(std::string_view value) {
  const fuzz::RefDetails expected = fuzz::ref_details(value);
  common::TextStore texts;
  common::ArrayPool<reader::TransactionRecord> transactions;
  reader::ReadContext context{texts, transactions, "", {}};
  const auto details = reader::_parse_tag_86(value, context);
  FUZZ_CHECK(details.has_value());
  FUZZ_CHECK(detail_of(details->bank_operation_code, false) == expected.code);
  FUZZ_CHECK(detail_of(details->title, details->title_spaced) == expected.title);
  FUZZ_CHECK(detail_of(details->counterparty_name, details->counterparty_name_spaced) == expected.name);
  FUZZ_CHECK(detail_of(details->counterparty_account, false) == expected.account);
}

void check_balance(std::string_view value) {
  const fuzz::RefBalance expected = fuzz::ref_balance(value);
  common::TextStore texts;
  std::optional<reader::BalanceInfo> balance;
  if (expected.matched) {
    if (!reads_as(expected.amount, [&] { balance = reader::_parse_balance(value, texts); })) return;
    FUZZ_CHECK(balance.has_value());
    std::string date;
    reader::_parse_date(balance->date, date);
    FUZZ_CHECK(date == expected.date);
    FUZZ_CHECK(balance->currency == expected.currency);
    FUZZ_CHECK(same_bits(balance->amount, expected.amount.value));
  } else {
    FUZZ_CHECK(!reader::_parse_balance(value, texts).has_value());
  }
}

void check_tag_values(std::string_view text) {
  for (const auto& [name, value] : fuzz::ref_tags(text)) {
    if (name == "61") check_statement_line(value);
    if (name == "86") check_details(value);
    if (name == "60F" || name == "62F") check_balance(value);
  }
}

std::string with_crlf(std::string_view text) {
  std::string result;
  result.reserve(text.size() * 2);
  for (char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const reader::MT940Parser parser;

  const Outcome outcome = parse(parser, text);
  check_blocks(text, outcome);
  if (outcome.statements) check_amounts(*outcome.statements);
  check_tags(text);
  check_tag_values(text);
  check_amount_lines(text);

  const Outcome crlf = parse(parser, with_crlf(text));
  FUZZ_CHECK(crlf.failure == outcome.failure);
  FUZZ_CHECK(crlf.statements.has_value() == outcome.statements.has_value());
  if (outcome.statements) {
    FUZZ_CHECK(reader::testing::dump(*crlf.statements) == reader::testing::dump(*outcome.statements));
  }
  return 0;
}
