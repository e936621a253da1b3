#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/amount.h"
#include "reader/mt940_parser.h"
#include "record_dump.h"

namespace reader {
namespace {

using testing::dump;

// The reader as the program makes it, one that keeps no records (its list
// reads every statement again from the text each time it is walked), one
// that keeps the first statement only (the walk goes on from the middle of
// the text), one whose statements keep one transaction each (the others are
// read again one at a time), and one that keeps neither statements nor more
// than two transactions of one. Every case gives the same with each.
struct Reader {
  const char* name;
  MT940Parser parser;
};
std::vector<Reader> readers() {
  std::vector<Reader> list = {{"keeping", MT940Parser()},
                              {"reading again", MT940Parser()},
                              {"keeping the first", MT940Parser()},
                              {"windows of one", MT940Parser()},
                              {"windows of two, reading again", MT940Parser()}};
  list[1].parser.keep_records_up_to(0);
  list[2].parser.keep_records_up_to(1);
  list[3].parser.keep_transactions_up_to(1);
  list[4].parser.keep_records_up_to(0);
  list[4].parser.keep_transactions_up_to(2);
  return list;
}

TEST(ParseContentTest, SplitsTheTextIntoStatements) {
  const struct {
    std::string text, expected;
  } cases[] = {
      {":20:A\n:25:X\n-\n_\n:20:B\n:25:Y\n-", "stmt{acct='X'} stmt{acct='Y'}"},
      {":20:A\n:25:X\n-\n_:20:B\n:25:Y", "stmt{acct='X'} stmt{acct='Y'}"},
      {":20:A\n:25:X\n-\n___\n:20:B\n:25:Y", "stmt{acct='X'} stmt{acct='Y'}"},
      {":20:A\n:25:X\n---\n_\n:20:B\n:25:Y", "stmt{acct='X'} stmt{acct='Y'}"},
      {":20:A\n:25:X\n-\n\n  \n_\n:20:B\n:25:Y", "stmt{acct='X'} stmt{acct='Y'}"},
      {":20:A\r\n:25:X\r\n-\r\n_\r\n:20:B\r\n:25:Y\r\n-\r\n", "stmt{acct='X'} stmt{acct='Y'}"},
      // Without the separator each ":20:" line still begins a statement of
      // its own; the "-" line that ends a statement goes with it.
      {":20:A\n:25:X\n-\n:20:B\n:25:Y\n-", "stmt{acct='X'} stmt{acct='Y'}"},
      {":20:A\n:25:X\n-\n:20:B\n-", "stmt{acct='X'} stmt{}"},
      {":20:A\n:25:X\n-}", "stmt{acct='X'}"},
      {":20:A\n:25:X --__", "stmt{acct='X'}"},
      // A separator inside an :86: text cuts the statement; the rest has no
      // ":20:" and is dropped.
      {":20:A\n:61:240131C1,00NTRF\n:86:abc-\n_def\n:25:Z", "stmt{txn{date='2024-01-31' side='C' amt=1 title='abc'}}"},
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
      // CR LF pairs and lone CRs end lines, as they do in a file.
      {":20:A\r:25:X\r", "stmt{acct='X'}"},
      {":20:A\r\n:25:X\r\r\n-\r_\r\n:20:B", "stmt{acct='X'} stmt{}"},
  };
  for (const auto& [name, parser] : readers()) {
    for (const auto& c : cases)
      EXPECT_EQ(c.expected, dump(parser.parse_content(common::TextBuffer::copy_of(c.text)))) << name << ": " << c.text;
  }
}

TEST(ParseContentTest, EachStatementOfABankFileIsARecordOfItsOwn) {
  const std::string envelope_head = "{1:F01BANKPLPWAXXX0000000000}{2:I940BANKPLPWXXXXN}{4:\n";
  const struct {
    std::string text, expected;
  } cases[] = {
      // A ":20:" line cuts when the statement already has one.
      {":20:A\n:20:B\n:25:Y", "stmt{} stmt{acct='Y'}"},
      {":20:A\n:25:X\n:62F:C240131PLN1,00\n-\n:20:B\n:25:Y\n-", "stmt{acct='X' close=1} stmt{acct='Y'}"},
      // A "-" line after the last tag of a statement ends it: a bank's
      // header lines between it and the next ":20:" line belong to no
      // statement, and the closing balance before it is read.
      {"ABNANL2A\n940\nABNANL2A\n:20:A\n:25:ACC1\n:62F:C240131PLN1,00\n-\nABNANL2A\n940\nABNANL2A\n"
       ":20:B\n:25:ACC2\n:62F:C240131PLN2,00\n-",
       "stmt{acct='ACC1' close=1} stmt{acct='ACC2' close=2}"},
      {":20:A\n:25:ACC1\n:61:240131C1,00NTRF\n:86:tyt: Zaplata\n-\ndalszy tekst\n:20:B\n:25:ACC2\n-",
       "stmt{acct='ACC1' txn{date='2024-01-31' side='C' amt=1 title='Zaplata'}} stmt{acct='ACC2'}"},
      // A "-" line with a tag after it stays where it is; the first of the
      // "-" lines after the last tag ends the statement.
      {":20:A\n:25:ACC1\n:61:240131C1,00NTRF\n:86:tyt: A\n-\n:62F:C240131PLN1,00\n-\nHDR\n:20:B\n:25:ACC2",
       "stmt{acct='ACC1' close=1 txn{date='2024-01-31' side='C' amt=1 title='A -'}} stmt{acct='ACC2'}"},
      {":20:A\n:62F:C240131PLN1,00\n \u3000-\t\nX\n-\nY\n:20:B", "stmt{close=1} stmt{}"},
      // The last statement keeps the lines after its "-" line.
      {":20:A\n:25:ACC1\n:61:240131C1,00NTRF\n:86:tyt: Koniec\n-\nSTOPKA",
       "stmt{acct='ACC1' txn{date='2024-01-31' side='C' amt=1 title='Koniec - STOPKA'}}"},
      // A cut part loses its final run of dashes and underscores and the
      // white space before it; ":20:" inside a line cuts nothing.
      {":20:A\n:62F:C240131PLN1,00\n --_-\n:20:B", "stmt{close=1} stmt{}"},
      {":20:A\n:86:see :20:B\n:25:X", "stmt{acct='X'}"},
      // "-}" ends a statement: the closing balance before it is read, and
      // the trailer and the next envelope's header belong to no statement.
      {envelope_head + ":20:A\n:25:X\n:62F:C240131PLN5,00\n-}{5:{CHK:123}}\n" + envelope_head +
           ":20:B\n:25:Y\n:62F:C240131PLN6,00\n-}",
       "stmt{acct='X' close=5} stmt{acct='Y' close=6}"},
      {"-}\n:20:A\n:25:X", "stmt{acct='X'}"},
      {":20:A\n:25:X\n-}\n:25:Y\n-}\n:25:Z", "stmt{acct='X'}"},
      // The remains of a statement cut by a stray separator stand before
      // "-}": they have no ":20:" and never lend their balance to the next.
      {":20:A\n:25:X\n:86:abc-\n_def\n:62F:C240131PLN9,00\n-}\n" + envelope_head + ":20:B\n:25:Y\n-}",
       "stmt{acct='X'} stmt{acct='Y'}"},
      // A "-" line elsewhere stays a continuation line.
      {":20:A\n:61:240131C1,00NTRF\n:86:abc\n-\ndef\n:62F:C240131PLN1,00",
       "stmt{close=1 txn{date='2024-01-31' side='C' amt=1 title='abc - def'}}"},
      {":20:A\n:25:X\n-\n", "stmt{acct='X'}"},
  };
  for (const auto& [name, parser] : readers()) {
    for (const auto& c : cases)
      EXPECT_EQ(c.expected, dump(parser.parse_content(common::TextBuffer::copy_of(c.text)))) << name << ": " << c.text;
  }
}

TEST(ParseContentTest, CrLfAndLfGiveEqualRecords) {
  const MT940Parser parser;
  const std::string lf =
      ":20:A\n:25:/PL1  \n\n:60F:C240131PLN1234,\n56\n:61:240131C100,00NTRFREF//B\nsecond\n"
      ":86:020 Przelew;\n tyt: Faktura\nFV 12; dla: Firma\n:62F:D240131PLN5,00\n-\n_\n:20:B\n:25:Y\n-";
  std::string crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string expected = dump(parser.parse_content(common::TextBuffer::copy_of(lf)));
  EXPECT_EQ(
      "stmt{acct='/PL1  \\n' open=1234.56 date='2024-01-31' cur='PLN' close=-5 txn{date='2024-01-31' side='C' amt=100 "
      "name='Firma' title='Faktura FV 12' code='020' id='REF' bref='B'}} stmt{acct='Y'}",
      expected);
  EXPECT_EQ(expected, dump(parser.parse_content(common::TextBuffer::copy_of(crlf))));
}

TEST(ParseContentTest, RecordsStayValidWhenTheListMoves) {
  // A short text sits inside its string object; the records must not point there.
  const MT940Parser parser;
  StatementList list = parser.parse_content(common::TextBuffer::copy_of(":20:A\n:25:X"));
  StatementList moved = std::move(list);
  EXPECT_EQ("stmt{acct='X'}", dump(moved));
}

// Rare characters outside the texts that the records keep (an envelope's
// controls) spare the XML export its check, as long as the reader knows
// where every one stands: beyond the 4,096 it notes, it cannot tell, and
// marks the list.
TEST(ParseContentTest, RareCharactersMarkTheListOnlyWhereTheyMayBeInItsTexts) {
  const MT940Parser parser;
  const std::string statement = ":20:A\n:25:X\n:86:clean\n";
  const struct {
    std::string text;
    bool marked;
  } cases[] = {
      {statement, false},
      {std::string(10, '\x01') + "\n" + statement, false},
      {std::string(4096, '\x01') + "\n" + statement, false},
      {std::string(4097, '\x01') + "\n" + statement, true},
      {":20:A\n:25:X\x1b\n", true},
  };
  for (const auto& c : cases) {
    const StatementList list = parser.parse_content(common::TextBuffer::copy_of(c.text));
    EXPECT_EQ(c.marked, list.texts_may_hold_rare_character()) << c.text.size();
  }
}

TEST(ParseContentTest, MalformedAmountNamesTheLineOfItsTag) {
  const struct {
    std::string text, message;
  } cases[] = {
      {":20:A\n-\n_\n:20:B\n:60F:C240131PLN1.234,56", "Nieprawidłowa kwota: '1.234,56' (wiersz 5)"},
      {":20:A\r\n-\r\n_\r\n:20:B\r\n:60F:C240131PLN1.234,56", "Nieprawidłowa kwota: '1.234,56' (wiersz 5)"},
      // The line of the tag, not of the amount's own line.
      {":20:A\n:62F:C240131PLN1.\n234,56", "Nieprawidłowa kwota: '1.234,56' (wiersz 2)"},
      {"{4:\n:20:A\n:61:240131C1,00NTRF\n:86:x\ny\n\n:61:240131C1,,NTRF", "Nieprawidłowa kwota: '1,,' (wiersz 7)"},
      {":20:A\n-}\n{5:}\n:20:B\n:61:240131C" + std::string(400, '9') + "NTRF",
       "Kwota poza zakresem: '" + std::string(40, '9') + "…' (wiersz 5)"},
  };
  for (const auto& [name, parser] : readers()) {
    for (const auto& c : cases) {
      try {
        parser.parse_content(common::TextBuffer::copy_of(c.text));
        ADD_FAILURE() << name << ": no failure for " << c.text;
      } catch (const AmountError& error) {
        EXPECT_EQ(c.message, error.what()) << name;
      }
    }
  }
}

}  // namespace
}  // namespace reader
