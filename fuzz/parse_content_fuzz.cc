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
#include "common/text_arena.h"
#include "fuzz_check.h"
#include "reader/amount.h"
#include "reader/mt940_parser.h"
#include "reader/record_dump.h"
#include "reference_reader.h"

namespace {

struct Outcome {
  std::optional<reader::StatementList> statements;
  std::string failure;  // the AmountError's message
};

Outcome parse(const reader::MT940Parser& parser, std::string text) {
  Outcome outcome;
  try {
    outcome.statements = parser.parse_content(std::move(text));
  } catch (const reader::AmountError& error) {
    outcome.failure = error.what();
  }
  return outcome;
}

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void check_number_text(double value) {
  const std::string text = common::number_text(value);
  FUZZ_CHECK(same_bits(std::strtod(text.c_str(), nullptr), value));
}

void check_amounts(const reader::StatementList& statements) {
  for (const auto& record : statements.records) {
    for (auto field : {reader::StField::opening_balance, reader::StField::closing_balance}) {
      if (record[field].is_number()) check_number_text(record[field].number());
    }
    if (const auto* entries = record.entries()) {
      for (const auto& entry : *entries) check_number_text(entry[reader::TxField::amount].number());
    }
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
void check_blocks(const reader::MT940Parser& parser, const std::string& text, const Outcome& outcome) {
  common::TextArena arena;
  std::string expected_dump, expected_failure;
  for (const fuzz::RefBlock& block : fuzz::ref_statement_blocks(text)) {
    try {
      const std::string dump = reader::testing::dump(parser._parse_statement(block.text, arena));
      expected_dump += (expected_dump.empty() ? "" : " ") + dump;
    } catch (const reader::AmountError& error) {
      FUZZ_CHECK(error.tag_line() != nullptr);
      const std::size_t offset = block.offset + static_cast<std::size_t>(error.tag_line() - block.text.data());
      expected_failure = error.at_line(fuzz::ref_line_of(text, offset)).what();
      break;
    }
  }
  FUZZ_CHECK(outcome.failure == expected_failure);
  if (outcome.statements) FUZZ_CHECK(reader::testing::dump(*outcome.statements) == expected_dump);
}

void check_tags(const reader::MT940Parser& parser, std::string_view text) {
  common::TextArena arena;
  const reader::TagList tags = parser._extract_tags(text, arena);
  const auto expected = fuzz::ref_tags(text);
  FUZZ_CHECK(tags.size() == expected.size());
  for (std::size_t i = 0; i < tags.size(); ++i) {
    FUZZ_CHECK(tags[i].name == expected[i].first);
    FUZZ_CHECK(tags[i].value == expected[i].second);
  }
}

std::optional<std::string> text_of(const reader::Field& field) {
  FUZZ_CHECK(!field.is_missing() && !field.is_number());
  if (field.is_absent()) return std::nullopt;
  return std::string(field.text());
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

void check_statement_line(const reader::MT940Parser& parser, std::string_view value) {
  const fuzz::RefStatementLine expected = fuzz::ref_statement_line(value);
  common::TextArena arena;
  reader::TransactionRecord record;
  if (expected.matched) {
    if (!reads_as(expected.amount, [&] { record = parser._parse_tag_61(value, arena); })) return;
  } else {
    record = parser._parse_tag_61(value, arena);
  }
  using reader::TxField;
  if (!expected.matched) {
    FUZZ_CHECK(record[TxField::amount].number() == 0.0 && !std::signbit(record[TxField::amount].number()));
    for (std::size_t i = 0; i < reader::kTxFieldCount; ++i) {
      if (i != static_cast<std::size_t>(TxField::amount)) FUZZ_CHECK(record.at(i).is_absent());
    }
    return;
  }
  FUZZ_CHECK(text_of(record[TxField::operation_date]) == expected.date);
  FUZZ_CHECK(text_of(record[TxField::operation_side]) == std::string(1, expected.side));
  FUZZ_CHECK(same_bits(record[TxField::amount].number(), expected.amount.value));
  FUZZ_CHECK(text_of(record[TxField::bank_operation_code]) == expected.type_code);
  FUZZ_CHECK(text_of(record[TxField::operation_id]) == expected.reference);
  FUZZ_CHECK(text_of(record[TxField::bank_reference]) == expected.bank_reference);
}

void check_details(const reader::MT940Parser& parser, std::string_view value) {
  const fuzz::RefDetails expected = fuzz::ref_details(value);
  common::TextArena arena;
  const reader::TransactionDetails details = parser._parse_tag_86(value, arena);
  using reader::TxField;
  FUZZ_CHECK(text_of(details[TxField::bank_operation_code]) == expected.code);
  FUZZ_CHECK(text_of(details[TxField::title]) == expected.title);
  FUZZ_CHECK(text_of(details[TxField::counterparty_name]) == expected.name);
  FUZZ_CHECK(text_of(details[TxField::counterparty_account]) == expected.account);
}

void check_balance(const reader::MT940Parser& parser, std::string_view value) {
  const fuzz::RefBalance expected = fuzz::ref_balance(value);
  common::TextArena arena;
  std::optional<reader::BalanceInfo> balance;
  if (expected.matched) {
    if (!reads_as(expected.amount, [&] { balance = parser._parse_balance(value, arena); })) return;
    FUZZ_CHECK(balance.has_value());
    FUZZ_CHECK(balance->date == expected.date);
    FUZZ_CHECK(balance->currency == expected.currency);
    FUZZ_CHECK(same_bits(balance->amount, expected.amount.value));
  } else {
    FUZZ_CHECK(!parser._parse_balance(value, arena).has_value());
  }
}

void check_tag_values(const reader::MT940Parser& parser, std::string_view text) {
  for (const auto& [name, value] : fuzz::ref_tags(text)) {
    if (name == "61") check_statement_line(parser, value);
    if (name == "86") check_details(parser, value);
    if (name == "60F" || name == "62F") check_balance(parser, value);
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
  const reader::MT940Parser parser{std::string()};

  const Outcome outcome = parse(parser, text);
  check_blocks(parser, text, outcome);
  if (outcome.statements) check_amounts(*outcome.statements);
  check_tags(parser, text);
  check_tag_values(parser, text);
  check_amount_lines(text);

  const Outcome crlf = parse(parser, with_crlf(text));
  FUZZ_CHECK(crlf.failure == outcome.failure);
  FUZZ_CHECK(crlf.statements.has_value() == outcome.statements.has_value());
  if (outcome.statements) {
    FUZZ_CHECK(reader::testing::dump(*crlf.statements) == reader::testing::dump(*outcome.statements));
  }
  return 0;
}
