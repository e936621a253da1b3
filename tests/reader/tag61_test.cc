#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "reader/amount.h"
#include "reader/date.h"
#include "reader/records.h"
#include "reader/tag61.h"
#include "record_dump.h"

namespace reader {
namespace {

constexpr const char* kEmpty = "txn{amt=0}";  // a line that is not recognised

// A transaction line, shown like a record.
std::string show(const TransactionLine& line) {
  std::string out = "txn{";
  testing::FieldList fields(out);
  if (line.value_date) {
    std::string date;
    _parse_date(*line.value_date, date);
    fields.add_shown("date", testing::dump_text(date));
  }
  if (line.side != 0) fields.add_shown("side", testing::dump_text(std::string(1, line.side)));
  fields.add_shown("amt", testing::dump_number(line.amount));
  const struct {
    const char* name;
    std::optional<std::string_view> text;
  } texts[] = {{"code", testing::view_of(line.type_code)}, {"id", line.reference}, {"bref", line.bank_reference}};
  for (const auto& [name, text] : texts) {
    if (text) fields.add_shown(name, testing::dump_text(*text));
  }
  return out + "}";
}

// The transaction line of the :61: value `value`, shown like a record, as
// a transaction gets it: matched, its places packed into a record's, and
// its fields read back from the line and those places when it is written.
// It must give what _parse_tag_61 gives.
std::string read_line(std::string_view value) {
  TransactionLine line;
  const std::string_view text = first_line_of_tag_61(value);
  if (const std::optional<StatementLine> matched = TAG_61_PATTERN.match(text)) {
    TransactionRecord record;
    record.places = matched->places();
    line = StatementLine::kept(text, record.places).fields();
    line.amount = convert_amount(matched->amount());
  }
  return show(line);
}

TEST(Tag61Test, ReadsTheStatementLine) {
  const struct {
    std::string value, expected;
  } cases[] = {
      // The entry date is not stored.
      {"2401310131C100,00NTRFNONREF//BANKREF123",
       "txn{date='2024-01-31' side='C' amt=100 code='NTRF' id='NONREF' bref='BANKREF123'}"},
      {"240131D100,00NMSCNONREF", "txn{date='2024-01-31' side='D' amt=100 code='NMSC' id='NONREF'}"},
      {"240131C100,00NTRF", "txn{date='2024-01-31' side='C' amt=100 code='NTRF'}"},
      {"240131C100,00NTRF//X1", "txn{date='2024-01-31' side='C' amt=100 code='NTRF' bref='X1'}"},
      {"240131C100,00NTRFREF//", "txn{date='2024-01-31' side='C' amt=100 code='NTRF' id='REF'}"},
      // Reversal marks book on the side the money moves: a reversed credit
      // ("RC") is a debit, a reversed debit ("RD") a credit. An "R" after
      // the mark is the funds code.
      {"240131RC100,00NTRFREF", "txn{date='2024-01-31' side='D' amt=100 code='NTRF' id='REF'}"},
      {"240131RD100,00NTRFREF", "txn{date='2024-01-31' side='C' amt=100 code='NTRF' id='REF'}"},
      {"240131CN100,00NTRFREF", "txn{date='2024-01-31' side='C' amt=100 code='NTRF' id='REF'}"},
      {"240131CR100,00NTRFREF", "txn{date='2024-01-31' side='C' amt=100 code='NTRF' id='REF'}"},
      {"240131DR100,00NTRFREF", "txn{date='2024-01-31' side='D' amt=100 code='NTRF' id='REF'}"},
      {"240131RCR100,00NTRFREF", "txn{date='2024-01-31' side='D' amt=100 code='NTRF' id='REF'}"},
      {"240131RDR100,00NTRFREF", "txn{date='2024-01-31' side='C' amt=100 code='NTRF' id='REF'}"},
      {"0709040904RCR204,88NRTINONREF", "txn{date='2007-09-04' side='D' amt=204.88 code='NRTI' id='NONREF'}"},
      {"2401310131RD5,50N078NONREF//B", "txn{date='2024-01-31' side='C' amt=5.5 code='N078' id='NONREF' bref='B'}"},
      {"240131RR100,00NTRFREF", kEmpty},
      {"240131rc100,00NTRFREF", kEmpty},
      {"240131DD100,00NTRFREF", "txn{date='2024-01-31' side='D' amt=100 code='NTRF' id='REF'}"},
      // Amounts.
      {"240131C100.50NTRFREF", "txn{date='2024-01-31' side='C' amt=100.5 code='NTRF' id='REF'}"},
      {"240131C,50NTRFREF", "txn{date='2024-01-31' side='C' amt=0.5 code='NTRF' id='REF'}"},
      {"240131C100,NTRFREF", "txn{date='2024-01-31' side='C' amt=100 code='NTRF' id='REF'}"},
      {"240131C\uFF11\uFF10,5NTRFREF", "txn{date='2024-01-31' side='C' amt=10.5 code='NTRF' id='REF'}"},
      // Type codes: one capital, then three capitals or ASCII digits.
      {"240131D100,00N078NONREF", "txn{date='2024-01-31' side='D' amt=100 code='N078' id='NONREF'}"},
      {"240131D100,00S020NONREF", "txn{date='2024-01-31' side='D' amt=100 code='S020' id='NONREF'}"},
      {"240131C5,00N6411", "txn{date='2024-01-31' side='C' amt=5 code='N641' id='1'}"},
      {"240131C100,00MSCNONREF", "txn{date='2024-01-31' side='C' amt=100 code='MSCN' id='ONREF'}"},
      {"240131C100,00Nx78REF", kEmpty},
      {"240131C100,00ntrfREF", kEmpty},
      {"240131C100,00N0\uFF117REF", kEmpty},  // fullwidth digit in the code
      {"240131C100,00 NTRF", kEmpty},         // space before the code
      {"240131C100,00NTR", kEmpty},
      // References and bank references. A reference may hold single
      // slashes; the first "//" begins the bank reference.
      {"240131C100,00NTRFREF/123", "txn{date='2024-01-31' side='C' amt=100 code='NTRF' id='REF/123'}"},
      {"240131C100,00NTRFREF/", "txn{date='2024-01-31' side='C' amt=100 code='NTRF' id='REF/'}"},
      {"0312091209D4000,FTRFREF:BPHPBK/081203/0001//59512092914002",
       "txn{date='2003-12-09' side='D' amt=4000 code='FTRF' id='REF:BPHPBK/081203/0001' bref='59512092914002'}"},
      {"0910011001DK2204,00NMSCDanske Bank A/S",
       "txn{date='2009-10-01' side='D' amt=2204 code='NMSC' id='Danske Bank A/S'}"},
      {"240131C1,00NTRFA/B/C//D/E//F", "txn{date='2024-01-31' side='C' amt=1 code='NTRF' id='A/B/C' bref='D/E//F'}"},
      {"240131C1,00NTRF/", "txn{date='2024-01-31' side='C' amt=1 code='NTRF' id='/'}"},
      {"240131C100,00NTRFREF//BANK/REF",
       "txn{date='2024-01-31' side='C' amt=100 code='NTRF' id='REF' bref='BANK/REF'}"},
      {"240131C100,00NTRFREF///X", "txn{date='2024-01-31' side='C' amt=100 code='NTRF' id='REF' bref='/X'}"},
      {"240131C100,00NTRFREF//A B//C", "txn{date='2024-01-31' side='C' amt=100 code='NTRF' id='REF' bref='A B//C'}"},
      {"240131C100,00NTRFREF 1 2//BANK REF",
       "txn{date='2024-01-31' side='C' amt=100 code='NTRF' id='REF 1 2' bref='BANK REF'}"},
      {"240131C100,00NTRF //BANK", "txn{date='2024-01-31' side='C' amt=100 code='NTRF' id='' bref='BANK'}"},
      {"240131C100,00NTRF  REF  //  BANK", "txn{date='2024-01-31' side='C' amt=100 code='NTRF' id='REF' bref='BANK'}"},
      // An entry date written as four spaces is no entry date.
      {"240312    DD212,39NMSCNONREF//", "txn{date='2024-03-12' side='D' amt=212.39 code='NMSC' id='NONREF'}"},
      {"200101    D65,00NOVBNL47INGB9999999999",
       "txn{date='2020-01-01' side='D' amt=65 code='NOVB' id='NL47INGB9999999999'}"},
      {"240312   D1,00NTRF", kEmpty},       // three spaces
      {"240312     D1,00NTRF", kEmpty},     // five spaces
      {"240312\t\t\t\tD1,00NTRF", kEmpty},  // tabs
      {"240312\u00A0\u00A0\u00A0\u00A0D1,00NTRF", kEmpty},
      {"240312  01D1,00NTRF", kEmpty},
      // Dates and marks that do not fit.
      {"24013101C100,00NTRFREF", kEmpty},  // eight digits before the mark
      {"24013C100,00NTRFREF", kEmpty},
      {"240131c100,00NTRFREF", kEmpty},
      {"240131R100,00NTRFREF", kEmpty},
      {"240131RX100,00NTRFREF", kEmpty},
      {"240131NTRFREF", kEmpty},
      {"240131CNTRFREF", kEmpty},          // no amount
      {"240131CNX100,00NTRFREF", kEmpty},  // two letters before the amount
      {"\uFF12\uFF14\uFF10\uFF11\uFF13\uFF11C1,00NTRF",
       "txn{date='2024-\uFF10\uFF11-\uFF13\uFF11' side='C' amt=1 code='NTRF'}"},
      // The first line alone, trimmed.
      {"  240131C100,00NTRF  ", "txn{date='2024-01-31' side='C' amt=100 code='NTRF'}"},
      {"\t240131C100,00NTRF\u00A0", "txn{date='2024-01-31' side='C' amt=100 code='NTRF'}"},
      {"240131C100,00NTRFREF\nNONREF//X\n:x", "txn{date='2024-01-31' side='C' amt=100 code='NTRF' id='REF'}"},
      {"240131C100,00NTRF\n/", "txn{date='2024-01-31' side='C' amt=100 code='NTRF'}"},
      {"\n240131C100,00NTRF", kEmpty},
      {"", kEmpty},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, read_line(c.value)) << c.value;
    EXPECT_EQ(c.expected, show(_parse_tag_61(c.value))) << c.value;
  }
}

// A line too long for the places that a record keeps is matched again when
// it is read back.
TEST(Tag61Test, LineLongerThanItsPlacesIsMatchedAgain) {
  const std::string line = "240131D1,00NTRFREF//" + std::string(70000, 'B');
  const std::optional<StatementLine> matched = TAG_61_PATTERN.match(line);
  ASSERT_TRUE(matched);
  EXPECT_EQ(0, matched->places().side);
  const TransactionLine fields = StatementLine::kept(line, matched->places()).fields();
  EXPECT_EQ('D', fields.side);
  EXPECT_EQ("REF", fields.reference);
  EXPECT_EQ(std::string(70000, 'B'), fields.bank_reference);
}

// A record keeps only lines that fitted the layout when they were read; a
// kept line that fits none is a fault of the caller, not a transaction
// without fields.
TEST(Tag61Test, AKeptLineMustFitTheLayout) {
  EXPECT_THROW(StatementLine::kept("no statement line", Tag61Places{}), std::logic_error);
}

TEST(Tag61Test, MalformedAmountFailsTheRun) {
  try {
    _parse_tag_61("240131C1.000,50NTRFREF");
    ADD_FAILURE() << "no failure";
  } catch (const AmountError& error) {
    EXPECT_STREQ("Nieprawidłowa kwota: '1.000,50'", error.what());
  }
  EXPECT_THROW(_parse_tag_61("240131C100,00,NTRFREF"), AmountError);
  EXPECT_THROW(_parse_tag_61("240131C,NTRFREF"), AmountError);
  // A line that does not fit is not converted at all.
  EXPECT_EQ(kEmpty, read_line("240131C1.000,50ntrf"));
}

}  // namespace
}  // namespace reader
