#include <gtest/gtest.h>

#include <string>

#include "reader/amount.h"
#include "reader/mt940_parser.h"
#include "record_dump.h"

namespace reader {
namespace {

using testing::dump;

TEST(ParseContentTest, SplitsTheTextIntoStatements) {
  const MT940Parser parser;
  const struct {
    std::string text, expected;
  } cases[] = {
      {":20:A\n:25:X\n-\n_\n:20:B\n:25:Y\n-", "stmt{acct='X'} stmt{acct='Y'}"},
      {":20:A\n:25:X\n-\n_:20:B\n:25:Y", "stmt{acct='X'} stmt{acct='Y'}"},
      {":20:A\n:25:X\n-\n___\n:20:B\n:25:Y", "stmt{acct='X'} stmt{acct='Y'}"},
      {":20:A\n:25:X\n---\n_\n:20:B\n:25:Y", "stmt{acct='X'} stmt{acct='Y'}"},
      {":20:A\n:25:X\n-\n\n  \n_\n:20:B\n:25:Y", "stmt{acct='X'} stmt{acct='Y'}"},
      {":20:A\r\n:25:X\r\n-\r\n_\r\n:20:B\r\n:25:Y\r\n-\r\n", "stmt{acct='X'} stmt{acct='Y'}"},
      // Without the separator statements run together into one block.
      {":20:A\n:25:X\n-\n:20:B\n:25:Y\n-", "stmt{acct='Y'}"},
      {":20:A\n:25:X\n-\n:20:B\n-", "stmt{acct='X\\n-'}"},
      {":20:A\n:25:X\n-}", "stmt{acct='X\\n-}'}"},
      {":20:A\n:25:X --__", "stmt{acct='X'}"},
      // A separator inside an :86: text cuts the statement; the rest has no
      // ":20:" and is dropped.
      {":20:A\n:61:240131C1,00NTRF\n:86:abc-\n_def\n:25:Z",
       "stmt{txn{date='2024-01-31' side='C' amt=1 title='abc'}}"},
      {":20:A\n:25:X-\n_:20:B\n:25:Y", "stmt{acct='X'} stmt{acct='Y'}"},
      // Pieces without ":20:" vanish; ":20:" counts anywhere.
      {"{1:F01BANK}\n-\n_\n:20:A\n:25:X\n-\n_\n{5:TRAILER}", "stmt{acct='X'}"},
      {":21:A\n:25:X", ""},
      {"header :20: x\n:25:X", "stmt{acct='X'}"},
      {"", ""},
      {" \n\t\n", ""},
      // A byte-order mark costs the first line.
      {"\uFEFF:20:A\n:25:X", "stmt{acct='X'}"},
      {"\uFEFF:25:X\n:20:A", "stmt{}"},
      // Lone CRs divide no lines when the text is given directly.
      {":20:A\r:25:X\r", "stmt{}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, dump(parser.parse_content(c.text))) << c.text;
}

TEST(ParseContentTest, CrLfAndLfGiveEqualRecords) {
  const MT940Parser parser;
  const std::string lf =
      ":20:A\n:25:/PL1  \n\n:60F:C240131PLN1234,\n56\n:61:240131C100,00NTRFREF//B\nsecond\n"
      ":86:020 Przelew;\n tyt: Faktura\nFV 12; dla: Firma\n:62F:D240131PLN5,00\n-\n_\n:20:B\n:25:Y\n-";
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string expected = dump(parser.parse_content(lf));
  EXPECT_EQ(
      "stmt{acct='/PL1  \\n' open=1234.56 date='2024-01-31' cur='PLN' close=-5 txn{date='2024-01-31' side='C' amt=100 "
      "name='Firma' title='Faktura FV 12' code='020' id='REF' bref='B'}} stmt{acct='Y'}",
      expected);
  EXPECT_EQ(expected, dump(parser.parse_content(crlf)));
}

TEST(ParseContentTest, RecordsStayValidWhenTheListMoves) {
  // A short text sits inside its string object; the records must not point there.
  const MT940Parser parser;
  StatementList list = parser.parse_content(":20:A\n:25:X");
  StatementList moved = std::move(list);
  EXPECT_EQ("stmt{acct='X'}", dump(moved));
}

TEST(ParseContentTest, MalformedAmountPassesThroughUnchanged) {
  const MT940Parser parser;
  EXPECT_THROW(parser.parse_content(":20:A\n-\n_\n:20:B\n:60F:C240131PLN1.234,56"), AmountError);
}

}  // namespace
}  // namespace reader
