#include <gtest/gtest.h>

#include <string>

#include "reader/amount.h"
#include "reader/statement.h"
#include "reader/tag_reader.h"
#include "record_dump.h"

namespace reader {
namespace {

using testing::dump;

const common::RareCharacters kNoRare;

// The record of `content`, a block of the list's input, as the parser reads
// it: with the starts of its lines that begin with a colon.
StatementRecord parse_statement(std::string_view content, ReadContext& context) {
  std::vector<const char*> colon_lines;
  find_colon_lines(content, colon_lines);
  return _parse_statement(content, colon_lines, context);
}

// The record of the block `block`, shown.
std::string read_block(const std::string& block) {
  StatementList list(common::TextBuffer::copy_of(block));
  ReadContext context{list, "", kNoRare, {}};
  const StatementRecord record = parse_statement(list.input(), context);
  mapping::FieldValues values;
  TransactionFieldReader transactions(list);
  return dump(record, values, transactions);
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
      {":20:X\n:60F:D240131PLN1234,56\n:62F:D240131PLN0,00", "stmt{open=-1234.56 date='2024-01-31' cur='PLN' close=0}"},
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

// All the :86: texts after one :61: line, up to the closing balance, are
// one detail text, joined with line feeds; an :86: after a closing balance
// is the statement's own and changes no transaction.
TEST(StatementTest, JoinsTheDetailTextsOfOneTransaction) {
  const std::string date = "date='2024-01-31' side='C' amt=1";
  const struct {
    std::string block, expected;
  } cases[] = {
      // The code of the first text, keywords of a later one.
      {":20:X\n:61:240131C1,00NTRF\n:86:020 Przelew\n:86:tyt: Faktura 7; dla: Firma; na rach.: 12",
       "stmt{txn{" + date + " name='Firma' title='Faktura 7' acct='12' code='020'}}"},
      {":20:X\n:61:240131C1,00NTRF\n:86:020 dla: Firma; na rach.: 12\n:86:Zwrot",
       "stmt{txn{" + date + " name='Firma' title='dla: Firma' acct='12' code='020'}}"},
      // Four texts (a storno's reason over several lines), and texts of
      // several lines each.
      {":20:X\n:61:240131C1,00NTRF\n:86:Terugboeking\n:86:NIET AKKOORD MET AFSCHRIJVING\n"
       ":86:KOSTEN KINDEROPVANG JUNI\n:86:20095731",
       "stmt{txn{" + date + " title='Terugboeking NIET AKKOORD MET AFSCHRIJVING KOSTEN KINDEROPVANG JUNI 20095731'}}"},
      {":20:X\n:61:240131C1,00NTRF\n:86:tyt: A\n B\n:86:  C;\n:86:dla: D",
       "stmt{txn{" + date + " name='D' title='A B C'}}"},
      // The code stands at the start of the joined text, after an empty
      // first text too.
      {":20:X\n:61:240131C1,00NTRF\n:86:\n:86:020 Zakup", "stmt{txn{" + date + " title='Zakup' code='020'}}"},
      {":20:X\n:61:240131C1,00NTRF\n:86:Zakup\n:86:020", "stmt{txn{" + date + " title='Zakup 020'}}"},
      // Another tag between two texts does not part them.
      {":20:X\n:61:240131C1,00NTRF\n:86:020 A\n:28C:1\n:86:B", "stmt{txn{" + date + " title='A B' code='020'}}"},
      // After each closing balance, a text belongs to no transaction.
      {":20:X\n:61:240131C1,00NTRF\n:86:020 A\n:62F:C240131PLN1,00\n:86:D000000C000001D0,00C2716,76",
       "stmt{close=1 txn{" + date + " title='A' code='020'}}"},
      {":20:X\n:61:240131C1,00NTRF\n:62M:C240131PLN1,00\n:86:020 A",
       "stmt{txn{date='2024-01-31' side='C' amt=1 code='NTRF'}}"},
      {":20:X\n:61:240131C1,00NTRF\n:86:020 A\n:64:C240131PLN1,00\n:86:B",
       "stmt{txn{" + date + " title='A' code='020'}}"},
      {":20:X\n:61:240131C1,00NTRF\n:86:020 A\n:62F:C240131PLN1,00\n:64:C240131PLN1,00\n:65:C240201PLN1,00\n:86:B",
       "stmt{close=1 txn{" + date + " title='A' code='020'}}"},
      // A :61: line after an interim balance opens a transaction that takes
      // its own texts.
      {":20:X\n:61:240131C1,00NTRF\n:86:020 A\n:62M:C240131PLN1,00\n:86:Saldo\n:61:240131C1,00NTRF\n:86:030 B\n:86:C",
       "stmt{txn{" + date + " title='A' code='020'} txn{" + date + " title='B C' code='030'}}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, read_block(c.block)) << c.block;
}

// The XML export takes the room for the longest detail text before it
// opens its file: the room must hold a joined text.
TEST(StatementTest, LongestDetailTextIsAJoinedOne) {
  StatementList list(common::TextBuffer::copy_of(":20:X\n:61:240131C1,00NTRF\n:86:0123456789\n:86:abcdefghij"));
  ReadContext context{list, "", kNoRare, {}};
  parse_statement(list.input(), context);
  EXPECT_EQ(21u, list.longest_details());
}

TEST(StatementTest, CollectsTransactionsAndTheirDetails) {
  const std::string ntrf = "txn{date='2024-01-31' side='C' amt=1 code='NTRF'}";
  const struct {
    std::string block, expected;
  } cases[] = {
      {":20:X\n:61:240131C1,00NTRF", "stmt{" + ntrf + "}"},
      {":20:X\n:61:240131C1,00NTRF\n:61:240131D2,00N078",
       "stmt{" + ntrf + " txn{date='2024-01-31' side='D' amt=2 code='N078'}}"},
      // Details before the first transaction are lost.
      {":20:X\n:86:020 tyt: A\n:61:240131C1,00NTRF", "stmt{" + ntrf + "}"},
      // A text without a leading code replaces the type code with absent.
      {":20:X\n:61:240131C1,00NTRF\n:86:PRZELEW", "stmt{txn{date='2024-01-31' side='C' amt=1 title='PRZELEW'}}"},
      {":20:X\n:61:240131C1,00NTRF\n:86:020 PRZELEW",
       "stmt{txn{date='2024-01-31' side='C' amt=1 title='PRZELEW' code='020'}}"},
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

// A record keeps where the groups of its :61: line stand, in places of 16
// bits; a longer line is matched again when its fields are read.
TEST(StatementTest, LinesOfAnyLengthGiveTheirFields) {
  // "240131D1,00NTRF", the reference and "//B": a reference of 65,518 bytes
  // makes a line of exactly 65,536 bytes, the first that the places cannot
  // hold (65,535 the last that they can).
  for (const std::size_t length :
       {std::size_t{10}, std::size_t{65517}, std::size_t{65518}, std::size_t{65519}, std::size_t{70000}}) {
    const std::string reference(length, 'r');
    const std::string expected =
        "stmt{txn{date='2024-01-31' side='D' amt=1 code='NTRF' id='" + reference + "' bref='B'}}";
    EXPECT_EQ(expected, read_block(":20:X\n:61:240131D1,00NTRF" + reference + "//B")) << length;
  }
}

TEST(StatementTest, ABlockWithoutFieldTagsHoldsOnlyAnEmptyList) {
  StatementList list(common::TextBuffer::copy_of(":20:X\n:28C:1"));
  ReadContext context{list, "", kNoRare, {}};
  const StatementRecord record = parse_statement(list.input(), context);
  EXPECT_TRUE(record.entries.empty());
  EXPECT_FALSE(record.account_number || record.statement_date || record.currency || record.opening_balance ||
               record.closing_balance);
}

TEST(StatementTest, MalformedAmountFailsTheRunNamingItsTagLine) {
  const struct {
    std::string block, message;
  } cases[] = {
      {":20:X\n:60F:C240131PLN1.234,56", "Nieprawidłowa kwota: '1.234,56' (wiersz 2)"},
      {":20:X\n:25:A\nB\n:61:240131C1.000,50NTRF", "Nieprawidłowa kwota: '1.000,50' (wiersz 4)"},
  };
  for (const auto& c : cases) {
    StatementList list(common::TextBuffer::copy_of(c.block));
    ReadContext context{list, "", kNoRare, {}};
    try {
      parse_statement(list.input(), context);
      ADD_FAILURE() << "no failure for " << c.block;
    } catch (const AmountError& error) {
      EXPECT_EQ(c.message, error.what()) << c.block;
    }
  }
}

}  // namespace
}  // namespace reader
