// Fuzz target: MT940Parser::parse_content on arbitrary bytes (well-formed
// UTF-8 or not: the reader must never trip over what it is given).
//
// Invariants:
// - the only failure that leaves parse_content is an AmountError;
// - the text gives one record for each statement block that the reference
//   splitter of reference_reader.h finds, and _extract_tags gives the
//   reference's tags for the whole text;
// - the same text with every LF written as CR LF gives the same records, or
//   the same failure;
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
  if (outcome.statements) {
    FUZZ_CHECK(outcome.statements->records.size() == fuzz::ref_statement_blocks(text).size());
    check_amounts(*outcome.statements);
  }
  check_tags(parser, text);
  check_amount_lines(text);

  const Outcome crlf = parse(parser, with_crlf(text));
  FUZZ_CHECK(crlf.failure == outcome.failure);
  FUZZ_CHECK(crlf.statements.has_value() == outcome.statements.has_value());
  if (outcome.statements) {
    FUZZ_CHECK(reader::testing::dump(*crlf.statements) == reader::testing::dump(*outcome.statements));
  }
  return 0;
}
