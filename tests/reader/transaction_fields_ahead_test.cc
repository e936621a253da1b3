#include "reader/transaction_fields_ahead.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/memory/large_memory.h"
#include "reader/mt940_parser.h"
#include "record_dump.h"

namespace reader {
namespace {

// Statements of `transactions` transactions in all, with :86: texts of
// every length from none to `long_text` bytes (on lines of 65), so that
// batches end both by their count and by their room for texts.
std::string statements(std::size_t transactions, std::size_t long_text) {
  std::string text;
  for (std::size_t i = 0; i < transactions; ++i) {
    if (i % 300 == 0) text += ":20:S" + std::to_string(i) + "\n:25:/PL01\n:60F:C240101PLN0,00\n";
    text += ":61:2401010101C" + std::to_string(i) + ",5NTRFREF" + std::to_string(i) + "//B" + std::to_string(i) + "\n";
    if (i % 7 == 3) continue;  // no details
    std::string details = "0" + std::to_string(10 + i % 90) + " tyt: Tytuł " + std::to_string(i) + ";  dla: Firma\t" +
                          std::to_string(i) + "; na rach.: " + std::to_string(1000 + i);
    if (i % 97 == 5) details += "; " + std::string(long_text, 'x');
    text += ":86:";
    for (std::size_t at = 0; at < details.size(); at += 65) text += details.substr(at, 65) + "\n";
  }
  return text;
}

// Every transaction's fields as the plain reader reads them.
std::vector<std::string> read_one_by_one(const StatementList& list) {
  TransactionFieldReader reader(list);
  mapping::FieldValues values;
  std::vector<std::string> fields;
  for (const StatementRecord& record : list.records) {
    for (const TransactionRecord& entry : record.entries) fields.push_back(testing::dump(reader.read(entry), values));
  }
  return fields;
}

// The list's transactions in order, as the mapping walks them.
std::vector<const TransactionRecord*> entries(const StatementList& list) {
  std::vector<const TransactionRecord*> all;
  for (const StatementRecord& record : list.records) {
    for (const TransactionRecord& entry : record.entries) all.push_back(&entry);
  }
  return all;
}

// A pass over the first `count` transactions.
void expect_pass_reads(const StatementList& list, TransactionFieldsAhead& ahead,
                       const std::vector<std::string>& expected, std::size_t count) {
  mapping::FieldValues values;
  const std::vector<const TransactionRecord*> all = entries(list);
  ahead.begin_pass();
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_EQ(testing::dump(ahead.read_next(*all[i]), values), expected[i]) << i;
  }
}

TEST(TransactionFieldsAheadTest, ReadsWhatTheReaderReadsPassAfterPass) {
  const MT940Parser parser;
  const struct {
    std::size_t transactions;
    std::size_t long_text;
    bool ahead;
  } cases[] = {
      {3, 10, false},                                             // too few for a thread
      {TransactionFieldsAhead::kBatchTransactions, 10, false},    // still too few
      {2000, 100, true},                                          // batches end by their count
      {2000, 100'000, true},                                      // and by their room for texts
      {2000, TransactionFieldsAhead::kBatchTextRoom + 1, false},  // a text that no batch holds
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::dump_number(static_cast<double>(c.transactions)) + " transactions");
    const StatementList list =
        parser.parse_content(common::TextBuffer::copy_of(statements(c.transactions, c.long_text)));
    const std::vector<std::string> expected = read_one_by_one(list);
    ASSERT_EQ(expected.size(), c.transactions);
    for (const bool use_thread : {true, false}) {
      TransactionFieldsAhead ahead(list, use_thread);
      EXPECT_EQ(ahead.reads_ahead(), c.ahead && use_thread);
      expect_pass_reads(list, ahead, expected, expected.size());
      expect_pass_reads(list, ahead, expected, expected.size() / 2 + 1);  // a pass left half-way
      expect_pass_reads(list, ahead, expected, expected.size());
    }
  }
}

TEST(TransactionFieldsAheadTest, AFailureReachesTheCallerAtItsTransaction) {
  // A :61: line that the record says fitted the layout, but that fits none:
  // reading it back is a fault of the program, which must not be lost on
  // the way from the thread.
  StatementList list(common::TextBuffer::copy_of("nie wiersz :61:"));
  common::ArrayPool<TransactionRecord>& pool = list.transactions();
  pool.open_array();
  const std::size_t failing = 1500;
  for (std::size_t i = 0; i < 2000; ++i) {
    TransactionRecord& record = pool.append();
    record.amount = static_cast<double>(i);
    if (i == failing) record.line = list.ref(list.input());
  }
  StatementRecord record;
  record.entries = pool.close_array();
  list.records.push_back(record);

  TransactionFieldsAhead ahead(list, true);
  ASSERT_TRUE(ahead.reads_ahead());
  const std::vector<const TransactionRecord*> all = entries(list);
  for (int pass = 0; pass < 2; ++pass) {
    ahead.begin_pass();
    for (std::size_t i = 0; i < failing; ++i) ASSERT_EQ(ahead.read_next(*all[i]).amount, static_cast<double>(i));
    EXPECT_THROW(ahead.read_next(*all[failing]), std::logic_error);
  }
}

}  // namespace
}  // namespace reader
