// Lists that keep the records of their first statements only, and read the
// others again from the input each time they are walked: the same
// statements, the same documents, walk after walk.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "../support/file_bytes.h"
#include "../support/temp_dir.h"
#include "export/json_export.h"
#include "export/xml_export.h"
#include "mapping/apply_mapping.h"
#include "reader/mt940_parser.h"
#include "reader/statement_stream.h"
#include "reader/transaction_fields_ahead.h"
#include "record_dump.h"

namespace reader {
namespace {

// Statements of every kind a walk must read again: envelopes and a
// separator between pieces, header lines between statements, transactions
// whose :86: texts are joined, a statement without transactions, texts
// that the formats escape.
std::string bank_file(std::string_view last_title = "ostatni") {
  const std::string envelope = "{1:F01BANKPLPWAXXX0000000000}{2:I940BANKPLPWXXXXN}{4:\n";
  std::string text = envelope + ":20:S1\n:25:PL01\n:60F:C240101PLN10,00\n";
  for (int i = 0; i < 40; ++i) {
    text += ":61:240102C" + std::to_string(i + 1) + ",00NTRFREF" + std::to_string(i) + "//B\n:86:020 tyt: Faktura \"" +
            std::to_string(i) + "\" & <x>;\ndla: Firma " + std::to_string(i) + "\n:86:dalszy ciąg " +
            std::to_string(i) + "\n";
  }
  text += ":62F:C240131PLN830,00\n-}{5:{CHK:1}}\n" + envelope + ":20:S2\n:25:PL02\n:62F:D240131PLN1,00\n-\n_\n";
  text += "ABNANL2A\n940\n:20:S3\n:25:PL03\n:60F:C240101EUR0,00\n:61:240103D5,50NTRFNONREF\n:86:tyt: " +
          std::string(last_title) + "\n:62F:D240131EUR5,50\n-";
  return text;
}

StatementList read(std::string_view text, std::optional<std::size_t> budget, std::size_t window = 0,
                   std::size_t window_text = MT940Parser::kTransactionWindowText) {
  MT940Parser parser;
  if (budget) parser.keep_records_up_to(*budget);
  parser.keep_transactions_up_to(window > 0 ? window : MT940Parser::kTransactionWindow, window_text);
  return parser.parse_content(common::TextBuffer::copy_of(text));
}

// Budgets that keep nothing, the first statement only, and everything.
constexpr std::size_t kKeepNone = 0;
constexpr std::size_t kKeepFirst = 1;

// How a list reads: the statements it keeps, the transactions that a
// window of one holds (0: as many as the program's), and the bytes of
// their joined :86: texts that end a window; a statement keeps its first
// window, and the others are read again.
struct Reading {
  std::optional<std::size_t> budget;
  std::size_t window;
  std::size_t window_text = MT940Parser::kTransactionWindowText;
};
// Every way of reading again: statements, windows of transactions (of one,
// of a number that does not divide the forty of the long statement, and of
// all but its last), windows that their joined texts end (each transaction
// of the long statement joins two texts, of about 40 bytes), and mixtures.
constexpr Reading kReadingsAgain[] = {
    {kKeepNone, 0}, {kKeepFirst, 0}, {std::nullopt, 1},    {std::nullopt, 7},      {std::nullopt, 39},
    {kKeepNone, 1}, {kKeepFirst, 3}, {std::nullopt, 0, 1}, {std::nullopt, 0, 150}, {kKeepNone, 7, 100}};
std::string name(const Reading& reading) {
  return "budget " + (reading.budget ? std::to_string(*reading.budget) : "all") + ", window " +
         std::to_string(reading.window) + ", window text " + std::to_string(reading.window_text);
}

TEST(StatementStreamTest, AListWalksItsStatementsAlikeWhateverItKeeps) {
  const std::string text = bank_file();
  StatementList kept = read(text, std::nullopt);
  ASSERT_EQ(3u, kept.records.size());
  ASSERT_FALSE(kept.streams());
  const std::string expected = testing::dump(kept);
  for (const Reading& reading : kReadingsAgain) {
    StatementList list = read(text, reading.budget, reading.window, reading.window_text);
    EXPECT_TRUE(list.reads_again());
    EXPECT_EQ(reading.budget.has_value(), list.streams());
    if (reading.budget) {
      EXPECT_EQ(*reading.budget == kKeepNone ? 0u : 1u, list.records.size());
    }
    EXPECT_EQ(3u, list.statement_count());
    // Walk after walk, leaving the list's storage as prepare_walks made it.
    prepare_walks(list);
    const std::size_t bytes = list.record_bytes(), pool_bytes = list.transactions().bytes();
    EXPECT_EQ(expected, testing::dump(list)) << name(reading);
    EXPECT_EQ(expected, testing::dump(list)) << name(reading);
    EXPECT_EQ(bytes, list.record_bytes()) << name(reading);
    EXPECT_EQ(pool_bytes, list.transactions().bytes()) << name(reading);
  }
}

// A statement whose windows together hold more transactions than the
// reading ever held at once: the first window stays (kept, or read again
// first) while each later one is read beside it, and a walk finds that room
// already taken.
TEST(StatementStreamTest, AWalkOfLargeWindowsTakesNoMemory) {
  constexpr int kTransactions = 3000;
  constexpr std::size_t kWindow = 1500;
  std::string text = ":20:A\n:25:PL01\n:60F:C240101PLN0,00\n";
  for (int i = 0; i < kTransactions; ++i) text += ":61:240102C1,00NTRFREF" + std::to_string(i) + "\n";
  text += ":62F:C240131PLN3000,00\n-";
  const std::string expected = testing::dump(read(text, std::nullopt));
  for (const Reading& reading : {Reading{std::nullopt, kWindow}, Reading{kKeepNone, kWindow}}) {
    StatementList list = read(text, reading.budget, reading.window);
    prepare_walks(list);
    const std::size_t pool_bytes = list.transactions().bytes();
    EXPECT_EQ(expected, testing::dump(list)) << name(reading);
    EXPECT_EQ(pool_bytes, list.transactions().bytes()) << name(reading);
  }
}

TEST(StatementStreamTest, AWalkThatAVisitorEndsLeavesTheListWhole) {
  StatementList list = read(bank_file(), kKeepNone);
  const std::string expected = testing::dump(list);
  int visits = 0;
  EXPECT_THROW(for_each_statement(list,
                                  [&](const StatementRecord&) {
                                    if (++visits == 2) throw std::runtime_error("stop");
                                  }),
               std::runtime_error);
  EXPECT_EQ(expected, testing::dump(list));

  // Within a window of a statement's transactions read again.
  for (const Reading& reading : {Reading{std::nullopt, 7}, Reading{kKeepNone, 7}}) {
    StatementList windows = read(bank_file(), reading.budget, reading.window, reading.window_text);
    int transactions = 0;
    EXPECT_THROW(for_each_statement(windows,
                                    [&](const StatementRecord& record) {
                                      for_each_transaction(windows, record, [&](const TransactionRecord&) {
                                        if (++transactions == 10) throw std::runtime_error("stop");
                                      });
                                    }),
                 std::runtime_error);
    EXPECT_EQ(expected, testing::dump(windows)) << name(reading);
  }
}

template <class Export>
std::string written(StatementList& list, Export export_to) {
  testing_support::TempDir dir;
  const std::string path = dir.file("out");
  export_to([&](auto& writer) { mapping::apply_mapping(list, writer); }, path);
  return testing_support::read_bytes(path);
}

TEST(StatementStreamTest, DocumentsAreTheSameByteForByte) {
  const auto json = [](auto&& produce, const std::string& path) { exporter::export_to_json(produce, path); };
  const auto xml = [](auto&& produce, const std::string& path) { exporter::export_to_xml(produce, path); };
  StatementList kept = read(bank_file(), std::nullopt);
  const std::string expected_json = written(kept, json), expected_xml = written(kept, xml);
  for (const Reading& reading : kReadingsAgain) {
    StatementList list = read(bank_file(), reading.budget, reading.window, reading.window_text);
    EXPECT_EQ(expected_json, written(list, json)) << name(reading);
    EXPECT_EQ(expected_xml, written(list, xml)) << name(reading);
  }
}

// The XML export walks the list to check its texts, again to find where a
// forbidden character stands, and would walk it once more to write.
TEST(StatementStreamTest, ACharacterThatXmlForbidsIsFoundInAStatementReadAgain) {
  const std::string text = bank_file("zwrot \x1b[0m");
  const auto message = [&](const Reading& reading) {
    StatementList list = read(text, reading.budget, reading.window, reading.window_text);
    EXPECT_TRUE(list.texts_may_hold_rare_character());
    testing_support::TempDir dir;
    try {
      exporter::export_to_xml([&](auto& writer) { mapping::apply_mapping(list, writer); }, dir.file("out.xml"));
    } catch (const exporter::XmlError& error) {
      return std::string(error.what());
    }
    return std::string("no failure");
  };
  const std::string expected = message({std::nullopt, 0});
  EXPECT_NE(std::string::npos, expected.find("(U+001B in <ustrd>)")) << expected;
  for (const Reading& reading : kReadingsAgain) EXPECT_EQ(expected, message(reading)) << name(reading);
}

// A thread reading fields ahead walks the records that the list keeps; a
// list that reads statements again has them only while the walk is at them.
TEST(StatementStreamTest, FieldsAreNotReadAheadOfAWalk) {
  std::string text = ":20:A\n";
  for (int i = 0; i < 2 * static_cast<int>(TransactionFieldsAhead::kBatchTransactions); ++i) {
    text += ":61:240102C1,00NTRF\n:86:tyt: " + std::to_string(i) + "\n";
  }
  text += ":20:B\n:61:240102C1,00NTRF\n";
  StatementList kept = read(text, std::nullopt);
  EXPECT_TRUE(TransactionFieldsAhead(kept, true).reads_ahead());
  StatementList list = read(text, kKeepFirst);
  ASSERT_EQ(1u, list.records.size());
  EXPECT_FALSE(TransactionFieldsAhead(list, true).reads_ahead());
}

}  // namespace
}  // namespace reader
