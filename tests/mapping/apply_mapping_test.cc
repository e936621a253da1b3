/*
 * Checks how statements holding raw transaction lines and detail texts become output members with
 * the import's names. Each test builds its records in a ListBuilder, which supplies their texts
 * and entry lists, maps the builder's list and compares a dump of the result with the expected
 * text. Names, order, defaults and left-out members are thus compared at once. The two table tests
 * share one builder among their cases and clear it before each.
 */
#include "mapping/apply_mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/output_tree.h"
#include "../support/output_value_dump.h"
#include "../support/record_builders.h"

namespace mapping {
namespace {

using reader::StatementRecord;
using reader::TransactionRecord;
using testing_support::dump;
using testing_support::ListBuilder;
using testing_support::OutputValue;

std::string dump_all(ListBuilder& records) { return dump(OutputValue(testing_support::apply_mapping(records.list()))); }

// The statement of the import example, with its two transactions.
StatementRecord example_statement(ListBuilder& b) {
  // The amount is set apart from the line because the mapping takes it from the record, while
  // date, side, type code and references come from the line's text. The second transaction has no
  // details, so it shows the defaults for name and title.
  return {
      .account_number = b.text("PL00111122223333444455556666"),
      .statement_date = "240315",
      .currency = "PLN",
      .opening_balance = 1000.0,
      .closing_balance = 1235.5,
      .entries = b.entries({TransactionRecord{.amount = 250.5,
                                              .line = b.ref("2403150315C250,50NTRFNONREF//REF0001"),
                                              .details = b.ref("020 Przelew przychodzący; tyt: Zapłata za FV 12/2024;\n"
                                                               "dla: Firma Przykładowa Sp. z o.o.; na rach.: "
                                                               "12345678901234567890123456")},
                            TransactionRecord{.amount = 15.0, .line = b.ref("240315D15,00NCHGNONREF")}}),
  };
}

TEST(ApplyMappingTest, ExampleStatementGetsImportNamesInTableOrder) {
  ListBuilder b;
  b.add(example_statement(b));
  EXPECT_EQ(
      "[{acctId:'PL00111122223333444455556666',date:'2024-03-15',openBal:1000.0,closeBal:1235.5,currency:'PLN',ntry:["
      "{date:'2024-03-15',sd:'C',amt:250.5,name:'Firma Przykładowa Sp. z o.o.',ustrd:'Zapłata za FV 12/2024',"
      "acct:'12345678901234567890123456',bnkCode:'020',endToEndId:'NONREF',instrId:'REF0001'},"
      "{date:'2024-03-15',sd:'D',amt:15.0,name:'N/A',ustrd:'Brak tytułu',bnkCode:'NCHG',endToEndId:'NONREF'}]}]",
      dump_all(b));
}

// Each transaction stands alone in a statement without header fields, so the dumps differ only
// inside ntry. A line with D1,50 beside an unset amount still gives amt:0.0, and the code 911 from
// the details wins over the line's NTRF.
TEST(ApplyMappingTest, TransactionCases) {
  ListBuilder b;
  const struct {
    const char* what;
    TransactionRecord record;
    const char* expected;  // the mapped transaction
  } cases[] = {
      {"line not accepted, no details", {}, "{amt:0.0,name:'N/A',ustrd:'Brak tytułu'}"},
      {"an empty reference is left out, a bank reference kept",
       {.amount = 1.0, .line = b.ref("240131C1,00NTRF//B")},
       "{date:'2024-01-31',sd:'C',amt:1.0,name:'N/A',ustrd:'Brak tytułu',bnkCode:'NTRF',instrId:'B'}"},
      {"empty name and title get the defaults at their places; a text without a code has none",
       {.line = b.ref("240131C0,00NTRF"), .details = b.ref("dla: ; tyt: ; na rach.: 55")},
       "{date:'2024-01-31',sd:'C',amt:0.0,name:'N/A',ustrd:'Brak tytułu',acct:'55'}"},
      {"texts are copied unchanged",
       {.line = b.ref("240131C0,00NTRF\x1b"), .details = b.ref("tyt: \"FV\" <1>")},
       "{date:'2024-01-31',sd:'C',amt:0.0,name:'N/A',ustrd:'\"FV\" <1>',endToEndId:'\x1b'}"},
      {"detail texts over several lines read with single spaces",
       {.details = b.ref("tyt: FV\t12;\n dla: Firma\n  Sp.\u00A0z o.o.")},
       "{amt:0.0,name:'Firma Sp. z o.o.',ustrd:'FV 12'}"},
      {"a details' code replaces the type code",
       {.line = b.ref("240131D1,50NTRF"), .details = b.ref("911 x")},
       "{date:'2024-01-31',sd:'D',amt:0.0,name:'N/A',ustrd:'x',bnkCode:'911'}"},
  };
  for (const auto& c : cases) {
    // The cases were built with b before the loop, so clear() must drop the added statements and
    // still leave the cases' texts usable.
    b.clear().add({.entries = b.entries({c.record})});
    EXPECT_EQ(std::string("[{ntry:[") + c.expected + "]}]", dump_all(b)) << c.what;
  }
}

// A header field that is not set is left out, but one set to an empty text is written. The
// two-digit year decides the century: 510101 gives 1951, while 240315 in the example gives 2024.
// Details of a lone digit, such as 1, become the title and give no bank code.
TEST(ApplyMappingTest, StatementCases) {
  ListBuilder b;
  const struct {
    const char* what;
    StatementRecord record;
    const char* expected;  // the mapped statement
  } cases[] = {
      {"no header field", {}, "{ntry:[]}"},
      {"opening balance not accepted",
       {.account_number = b.text("PL1"), .closing_balance = 5.0},
       "{acctId:'PL1',closeBal:5.0,ntry:[]}"},
      {"empty account is kept", {.account_number = b.text("")}, "{acctId:'',ntry:[]}"},
      {"account of two lines", {.account_number = b.text("/PL12\n3456 ")}, "{acctId:'/PL12\\n3456 ',ntry:[]}"},
      {"debit balance written as it is", {.opening_balance = -1234.56}, "{openBal:-1234.56,ntry:[]}"},
      {"statement date as date text", {.statement_date = "510101"}, "{date:'1951-01-01',ntry:[]}"},
      {"transactions in their order",
       {.closing_balance = 0.0,
        .entries = b.entries({TransactionRecord{.details = b.ref("1")}, TransactionRecord{.details = b.ref("2")}})},
       "{closeBal:0.0,ntry:[{amt:0.0,name:'N/A',ustrd:'1'},{amt:0.0,name:'N/A',ustrd:'2'}]}"},
  };
  for (const auto& c : cases) {
    b.clear().add(c.record);
    EXPECT_EQ(std::string("[") + c.expected + "]", dump_all(b)) << c.what;
  }
}

TEST(ApplyMappingTest, StatementsKeepTheirOrderAndEmptyInputGivesEmptyList) {
  ListBuilder b;
  EXPECT_EQ("[]", dump_all(b));
  // The middle statement has no header field, so dropping or moving it would show in the dump.
  b.add({.currency = "EUR"}).add({}).add({.currency = "PLN"});
  EXPECT_EQ("[{currency:'EUR',ntry:[]},{ntry:[]},{currency:'PLN',ntry:[]}]", dump_all(b));
}

TEST(ApplyMappingTest, MappingTwiceGivesEqualResults) {
  ListBuilder b;
  b.add(example_statement(b));
  // Both calls read the same list, so a mapping that altered its records would show as a
  // difference.
  EXPECT_EQ(testing_support::apply_mapping(b.list()), testing_support::apply_mapping(b.list()));
}

}  // namespace
}  // namespace mapping
