#include <gtest/gtest.h>

#include <string>

#include "reader/amount.h"
#include "reader/statement.h"
#include "record_dump.h"

namespace reader {
namespace {

using testing::dump;

// The record of the block `block`, shown.
std::string read_block(const std::string& block) {
  common::TextStore texts = testing::store_of(block);
  common::ArrayPool<TransactionRecord> transactions;
  ReadContext context{texts, transactions, "", {}};
  return dump(_parse_statement(texts.source(), context), texts);
}

TEST(StatementTest, AssemblesHeaderFields) {
  const struct {
    std::string block, expected;
  } cases[] = {
      {":20:X\n:25:/PL12345678\n:28C:1\n:60F:C240131PLN1234,56\n:62F:C240131PLN1500,00",
       "stmt{acct='/PL12345678' open=1234.56 date='2024-01-31' cur='PLN' close=1500}"},
      {":20:X", "stmt{}"},
      {":20:X\n:25:", "stmt{acct=''}"},
      {":20:X\n:25:ACC\n\n:28C:1", "stmt{acct='ACC\\n'}"},
      {":20:X\n:25:/PL1  \n:28C:1", "stmt{acct='/PL1  '}"},
      {":20:X\n:25: A\nB \n:28C:1", "stmt{acct=' A\\nB '}"},
      {":20:X\n:25:A\n:25:B", "stmt{acct='B'}"},
      // Debit balances are negative.
      {":20:X\n:60F:D240131PLN1234,56\n:62F:D240131PLN0,00",
       "stmt{open=-1234.56 date='2024-01-31' cur='PLN' close=0}"},
      {":20:X\n:60F: C 240131 PLN 1 234,56", "stmt{open=1234.56 date='2024-01-31' cur='PLN'}"},
      {":20:X\n:60F:C240131PLN1234,\n56", "stmt{open=1234.56 date='2024-01-31' cur='PLN'}"},
      // Unreadable balances set nothing; the last readable one wins.
      {":20:X\n:60F:C240131pln1234,56\n:62F:C240131PLN5,00", "stmt{close=5}"},
      {":20:X\n:60F:C240131PLN1234,56\n:60F:C240201EUR10,00", "stmt{open=10 date='2024-02-01' cur='EUR'}"},
      {":20:X\n:60F:C240131PLN1234,56\n:60F:C240201eur10,00", "stmt{open=1234.56 date='2024-01-31' cur='PLN'}"},
      {":20:X\n:62F:C240131PLN1,00\n:62F:X", "stmt{close=1}"},
      {":20:X\n:60M:C240131PLN1,00\n:62M:C240131PLN2,00", "stmt{}"},
      {":20:X\n:62F:C240131PLN1,00\n-}", "stmt{}"},
      {":20:X\n:60F:C240131PLN1,00\n:62F:D240131EUR5,00", "stmt{open=1 date='2024-01-31' cur='PLN' close=-5}"},
      // Tag names compare as whole, case-sensitive texts.
      {":20:X\n:\uFF12\uFF15:ACC\n:60G:C240131PLN1,00\n:025:Y", "stmt{}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, read_block(c.block)) << c.block;
}

TEST(StatementTest, CollectsTransactionsAndTheirDetails) {
  const std::string ntrf = "txn{date='2024-01-31' side='C' amt=1 code='NTRF'}";
  const struct {
    std::string block, expected;
  } cases[] = {
      {":20:X\n:61:240131C1,00NTRF", "stmt{" + ntrf + "}"},
      {":20:X\n:61:240131C1,00NTRF\n:61:240131D2,00N078", "stmt{" + ntrf +
                                                               " txn{date='2024-01-31' side='D' amt=2 code='N078'}}"},
      // Details before the first transaction are lost.
      {":20:X\n:86:020 tyt: A\n:61:240131C1,00NTRF", "stmt{" + ntrf + "}"},
      // Details after the closing balance still reach the last transaction.
      {":20:X\n:61:240131C1,00NTRF\n:62F:C240131PLN1,00\n:86:020 tyt: A",
       "stmt{close=1 txn{date='2024-01-31' side='C' amt=1 title='A' code='020'}}"},
      // A text without a leading code replaces the type code with absent.
      {":20:X\n:61:240131C1,00NTRF\n:86:PRZELEW", "stmt{txn{date='2024-01-31' side='C' amt=1 title='PRZELEW'}}"},
      {":20:X\n:61:240131C1,00NTRF\n:86:020 PRZELEW",
       "stmt{txn{date='2024-01-31' side='C' amt=1 title='PRZELEW' code='020'}}"},
      // A second text replaces all four fields, absent ones included.
      {":20:X\n:61:240131C1,00NTRF\n:86:020 dla: Firma; na rach.: 12\n:86:Zwrot",
       "stmt{txn{date='2024-01-31' side='C' amt=1 title='Zwrot'}}"},
      // An unrecognised line is still a transaction, and takes details.
      {":20:X\n:61:24013101C1,00NTRF", "stmt{txn{amt=0}}"},
      {":20:X\n:61:24013101C1,00NTRF\n:86:tyt: A; dla: B", "stmt{txn{amt=0 name='B' title='A'}}"},
      {":20:X\n:61:\n240131C1,00NTRF", "stmt{txn{amt=0}}"},
      // Two statements in one block: later header tags win, transactions collect.
      {":20:A\n:25:X\n:60F:C240131PLN1,00\n:61:240131C1,00NTRF\n:62F:C240131PLN2,00\n-\n"
       ":20:B\n:25:Y\n:60F:C240201PLN2,00\n:61:240201D1,00NTRF\n:62F:C240201PLN1,00",
       "stmt{acct='Y' open=2 date='2024-02-01' cur='PLN' close=1 " + ntrf +
           " txn{date='2024-02-01' side='D' amt=1 code='NTRF'}}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, read_block(c.block)) << c.block;
}

TEST(StatementTest, ABlockWithoutFieldTagsHoldsOnlyAnEmptyList) {
  common::TextStore texts = testing::store_of(":20:X");
  common::ArrayPool<TransactionRecord> transactions;
  ReadContext context{texts, transactions, "", {}};
  const StatementRecord record = _parse_statement(texts.source(), context);
  EXPECT_TRUE(record.entries.empty());
  FieldReader reader(texts);
  for (std::size_t i = 0; i < kStatementFieldNames.size(); ++i) {
    EXPECT_EQ(FieldValue::Kind::none, reader.value_of(record, static_cast<StatementField>(i)).kind)
        << kStatementFieldNames[i];
  }
}

TEST(StatementTest, MalformedAmountFailsTheRunNamingItsTagLine) {
  for (const std::string_view block : {":20:X\n:60F:C240131PLN1.234,56", ":20:X\n:61:240131C1.000,50NTRF"}) {
    common::TextStore texts = testing::store_of(block);
    common::ArrayPool<TransactionRecord> transactions;
    ReadContext context{texts, transactions, "", {}};
    try {
      _parse_statement(texts.source(), context);
      ADD_FAILURE() << "no failure for " << block;
    } catch (const AmountError& error) {
      EXPECT_EQ(texts.source().data() + block.find("\n:") + 1, error.tag_line()) << block;
    }
  }
}

}  // namespace
}  // namespace reader
