// Fuzz target: MT940Parser::parse_content on arbitrary bytes (well-formed
// UTF-8 or not: the reader must never trip over what it is given).
//
// Invariants:
// - the only failure that leaves parse_content is an AmountError, which
//   names the line of its tag;
// - the records are those that _parse_statement makes of the statement
//   blocks that the reference splitter of reference_reader.h finds in the
//   text with every CR LF pair and lone CR made an LF, and _extract_tags
//   gives the reference's tags for that whole text;
// - the text with its line ends folded and then every LF written as CR LF
//   gives the same records, or the same failure;
// - every :61:, :86:, :60F: and :62F: tag of the text reads as the
//   reference readers of its layout say;
// - each transaction's details are those of the reference's joined detail
//   text (its :86: texts up to the closing balance);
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

#include "common/memory/large_memory.h"
#include "common/text/number_text.h"
#include "common/text/plain_text.h"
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

std::optional<std::string> text_of(const std::optional<std::string_view>& text) {
  if (!text) return std::nullopt;
  return std::string(*text);
}

std::optional<std::string> text_of(const std::optional<common::PlainText>& text) {
  if (!text) return std::nullopt;
  return std::string(text->view());
}

// The transactions of `record` have the details of the reference's joined
// detail texts of `block`.
void check_transaction_details(const reader::StatementList& list, const reader::StatementRecord& record,
                               std::string_view block) {
  const std::vector<std::optional<std::string>> texts = fuzz::ref_transaction_details(block);
  FUZZ_CHECK(texts.size() == record.entries.size());
  reader::TransactionFieldReader transactions(list);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const reader::TransactionFields fields = transactions.read(record.entries[i]);
    if (!texts[i]) {
      FUZZ_CHECK(!fields.title && !fields.counterparty_name && !fields.counterparty_account);
      continue;
    }
    const fuzz::RefDetails expected = fuzz::ref_details(*texts[i]);
    FUZZ_CHECK(text_of(fields.title) == expected.title);
    FUZZ_CHECK(text_of(fields.counterparty_name) == expected.name);
    FUZZ_CHECK(text_of(fields.counterparty_account) == expected.account);
    FUZZ_CHECK(text_of(fields.bank_operation_code) == expected.code);
  }
}

// parse_content gives the records that _parse_statement makes of the
// reference's statement blocks of the text with its line ends folded, or
// fails as the first of them fails.
void check_blocks(const std::string& folded, Outcome& outcome) {
  reader::StatementList list(common::TextBuffer::copy_of(folded));
  const common::RareCharacters rare = common::find_rare_characters(folded);
  reader::ReadContext context{list, "", rare, {}};
  std::string expected_dump, expected_failure;
  std::vector<const char*> colon_lines;
  for (const fuzz::RefBlock& block : fuzz::ref_statement_blocks(folded)) {
    FUZZ_CHECK(folded.compare(block.offset, block.text.size(), block.text) == 0);
    try {
      const std::string_view content = list.input().substr(block.offset, block.text.size());
      reader::find_colon_lines(content, colon_lines);
      const reader::StatementRecord record = reader::_parse_statement(content, colon_lines, context);
      check_transaction_details(list, record, block.text);
      list.records.push_back(record);
    } catch (const reader::AmountError& error) {
      expected_failure = error.what();
      // It names a line of the block that begins with a tag's colon.
      const std::size_t at = expected_failure.rfind(" (wiersz ");
      FUZZ_CHECK(at != std::string::npos && expected_failure.back() == ')');
      const std::size_t line = std::strtoull(expected_failure.c_str() + at + 9, nullptr, 10);
      std::size_t line_begin = 0;
      for (std::size_t n = 1; n < line; ++n) line_begin = folded.find('\n', line_begin) + 1;
      FUZZ_CHECK(line_begin >= block.offset && line_begin < block.offset + block.text.size());
      FUZZ_CHECK(folded[line_begin] == ':');
      break;
    }
  }
  if (expected_failure.empty()) expected_dump = reader::testing::dump(list);
  FUZZ_CHECK(outcome.failure == expected_failure);
  if (outcome.statements) FUZZ_CHECK(reader::testing::dump(*outcome.statements) == expected_dump);
}

void check_tags(std::string_view text) {
  reader::TagReader tags = reader::_extract_tags(text);
  std::size_t count = 0;
  const auto expected = fuzz::ref_tags(text);
  for (reader::Tag tag; tags.next(tag); ++count) {
    FUZZ_CHECK(count < expected.size());
    FUZZ_CHECK(tag.name == expected[count].first);
    FUZZ_CHECK(tag.value == expected[count].second);
  }
  FUZZ_CHECK(count == expected.size());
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
  reader::TransactionLine line;
  if (expected.matched) {
    if (!reads_as(expected.amount, [&] { line = reader::_parse_tag_61(value); })) return;
  } else {
    line = reader::_parse_tag_61(value);
  }
  if (!expected.matched) {
    FUZZ_CHECK(line.amount == 0.0 && !std::signbit(line.amount));
    FUZZ_CHECK(!line.value_date && line.side == 0 && !line.type_code && !line.reference && !line.bank_reference);
    return;
  }
  FUZZ_CHECK(line.value_date.has_value());
  std::string date;
  reader::_parse_date(*line.value_date, date);
  FUZZ_CHECK(date == expected.date);
  FUZZ_CHECK(line.side == expected.side);
  FUZZ_CHECK(same_bits(line.amount, expected.amount.value));
  FUZZ_CHECK(text_of(line.type_code) == expected.type_code);
  FUZZ_CHECK(text_of(line.reference) == expected.reference);
  FUZZ_CHECK(text_of(line.bank_reference) == expected.bank_reference);
}

void check_details(std::string_view value) {
  const fuzz::RefDetails expected = fuzz::ref_details(value);
  reader::NormalisedDetailText text;
  const auto details = reader::_parse_tag_86(value, "", text);
  FUZZ_CHECK(details.has_value());
  FUZZ_CHECK(text_of(details->bank_operation_code) == expected.code);
  FUZZ_CHECK(text_of(details->title) == expected.title);
  FUZZ_CHECK(text_of(details->counterparty_name) == expected.name);
  FUZZ_CHECK(text_of(details->counterparty_account) == expected.account);
}

void check_balance(std::string_view value) {
  const fuzz::RefBalance expected = fuzz::ref_balance(value);
  std::optional<reader::BalanceInfo> balance;
  if (expected.matched) {
    if (!reads_as(expected.amount, [&] { balance = reader::_parse_balance(value); })) return;
    FUZZ_CHECK(balance.has_value());
    std::string date;
    reader::_parse_date(balance->date, date);
    FUZZ_CHECK(date == expected.date);
    FUZZ_CHECK(balance->currency == expected.currency);
    FUZZ_CHECK(same_bits(balance->amount, expected.amount.value));
  } else {
    FUZZ_CHECK(!reader::_parse_balance(value).has_value());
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

  Outcome outcome = parse(parser, text);
  // parse_content reads the text with its CR LF pairs and lone CRs made line
  // feeds, as a file's are; the references read that text.
  const std::string folded = fuzz::ref_fold_line_ends(text);
  check_blocks(folded, outcome);
  if (outcome.statements) check_amounts(*outcome.statements);
  check_tags(folded);
  check_tag_values(folded);
  check_amount_lines(folded);

  Outcome crlf = parse(parser, with_crlf(folded));
  FUZZ_CHECK(crlf.failure == outcome.failure);
  FUZZ_CHECK(crlf.statements.has_value() == outcome.statements.has_value());
  if (outcome.statements) {
    FUZZ_CHECK(reader::testing::dump(*crlf.statements) == reader::testing::dump(*outcome.statements));
  }

  // A list that keeps no records reads every statement again when walked,
  // and a list whose statements keep a window of three transactions, or
  // fewer where their joined texts reach 64 bytes, reads the others again:
  // each gives the same statements, or the same failure.
  reader::MT940Parser streaming, windows;
  streaming.keep_records_up_to(0);
  windows.keep_transactions_up_to(3, 64);
  for (const reader::MT940Parser* reading_again : {&streaming, &windows}) {
    Outcome again = parse(*reading_again, text);
    FUZZ_CHECK(again.failure == outcome.failure);
    FUZZ_CHECK(again.statements.has_value() == outcome.statements.has_value());
    if (!outcome.statements) continue;
    FUZZ_CHECK(reading_again != &streaming || again.statements->records.empty());
    FUZZ_CHECK(reader::testing::dump(*again.statements) == reader::testing::dump(*outcome.statements));
  }
  return 0;
}
