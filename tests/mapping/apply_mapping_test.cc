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
using testing_support::OutputValue;
using testing_support::text;

std::string dump_all(const std::vector<StatementRecord>& data) {
  return dump(OutputValue(testing_support::apply_mapping(data)));
}

// The statement of the import example, with its two transactions.
StatementRecord example_statement() {
  return {
      .account_number = text("PL00111122223333444455556666"),
      .opening_balance = 1000.0,
      .statement_date = text("2024-03-15"),
      .currency = text("PLN"),
      .closing_balance = 1235.5,
      .entries = {TransactionRecord{.operation_date = text("2024-03-15"),
                                    .operation_side = text("C"),
                                    .amount = 250.5,
                                    .counterparty_name = text("Firma Przykładowa Sp. z o.o."),
                                    .title = text("Zapłata za FV 12/2024"),
                                    .counterparty_account = text("12345678901234567890123456"),
                                    .bank_operation_code = text("020"),
                                    .operation_id = text("NONREF"),
                                    .bank_reference = text("REF0001")},
                  TransactionRecord{.operation_date = text("2024-03-15"),
                                    .operation_side = text("D"),
                                    .amount = 15.0,
                                    .bank_operation_code = text("NCHG"),
                                    .operation_id = text("NONREF")}},
  };
}

TEST(ApplyMappingTest, ExampleStatementGetsImportNamesInTableOrder) {
  EXPECT_EQ(
      "[{acctId:'PL00111122223333444455556666',date:'2024-03-15',openBal:1000.0,closeBal:1235.5,currency:'PLN',ntry:["
      "{date:'2024-03-15',sd:'C',amt:250.5,name:'Firma Przykładowa Sp. z o.o.',ustrd:'Zapłata za FV 12/2024',"
      "acct:'12345678901234567890123456',bnkCode:'020',endToEndId:'NONREF',instrId:'REF0001'},"
      "{date:'2024-03-15',sd:'D',amt:15.0,name:'N/A',ustrd:'Brak tytułu',bnkCode:'NCHG',endToEndId:'NONREF'}]}]",
      dump_all({example_statement()}));
}

TEST(ApplyMappingTest, TransactionCases) {
  const struct {
    const char* what;
    TransactionRecord record;
    const char* expected;  // the mapped transaction
  } cases[] = {
      {"line not accepted, no details", {}, "{amt:0.0,name:'N/A',ustrd:'Brak tytułu'}"},
      {"empty operation id is left out", {.operation_id = text(""), .bank_reference = text("B")},
       "{amt:0.0,name:'N/A',ustrd:'Brak tytułu',instrId:'B'}"},
      {"empty name and title get the defaults at their places",
       {.operation_side = text("C"),
        .counterparty_name = text(""),
        .title = text(""),
        .counterparty_account = text("55")},
       "{sd:'C',amt:0.0,name:'N/A',ustrd:'Brak tytułu',acct:'55'}"},
      {"white space only is a value", {.counterparty_name = text(" "), .title = text("\t ")},
       "{amt:0.0,name:' ',ustrd:'\t '}"},
      {"texts are copied unchanged", {.title = text(" Zapłata\n\"FV\" "), .operation_id = text("\x1b")},
       "{amt:0.0,name:'N/A',ustrd:' Zapłata\\n\"FV\" ',endToEndId:'\x1b'}"},
      {"a zero amount is written", {.amount = 0.0, .bank_operation_code = text("NTRF")},
       "{amt:0.0,name:'N/A',ustrd:'Brak tytułu',bnkCode:'NTRF'}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::string("[{ntry:[") + c.expected + "]}]", dump_all({StatementRecord{.entries = {c.record}}}))
        << c.what;
  }
}

TEST(ApplyMappingTest, StatementCases) {
  const struct {
    const char* what;
    StatementRecord record;
    const char* expected;  // the mapped statement
  } cases[] = {
      {"no header field", {}, "{ntry:[]}"},
      {"opening balance not accepted", {.account_number = text("PL1"), .closing_balance = 5.0},
       "{acctId:'PL1',closeBal:5.0,ntry:[]}"},
      {"empty account is kept", {.account_number = text("")}, "{acctId:'',ntry:[]}"},
      {"account of two lines", {.account_number = text("/PL12\n3456 ")}, "{acctId:'/PL12\\n3456 ',ntry:[]}"},
      {"debit balance written as it is", {.opening_balance = -1234.56}, "{openBal:-1234.56,ntry:[]}"},
      {"transactions in their order",
       {.closing_balance = 0.0,
        .entries = {TransactionRecord{.operation_id = text("1")}, TransactionRecord{.operation_id = text("2")}}},
       "{closeBal:0.0,ntry:[{amt:0.0,name:'N/A',ustrd:'Brak tytułu',endToEndId:'1'},"
       "{amt:0.0,name:'N/A',ustrd:'Brak tytułu',endToEndId:'2'}]}"},
  };
  for (const auto& c : cases) EXPECT_EQ(std::string("[") + c.expected + "]", dump_all({c.record})) << c.what;
}

TEST(ApplyMappingTest, StatementsKeepTheirOrderAndEmptyInputGivesEmptyList) {
  EXPECT_EQ("[]", dump_all({}));
  EXPECT_EQ("[{currency:'EUR',ntry:[]},{ntry:[]},{currency:'PLN',ntry:[]}]",
            dump_all({{.currency = text("EUR")}, {}, {.currency = text("PLN")}}));
}

TEST(ApplyMappingTest, MappingTwiceGivesEqualResults) {
  const std::vector<StatementRecord> records = {example_statement()};
  EXPECT_EQ(testing_support::apply_mapping(records), testing_support::apply_mapping(records));
}

}  // namespace
}  // namespace mapping
