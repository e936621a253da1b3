/*
 * Checks the table-driven mapping, in which a MappingTable decides which record fields are
 * written, under which keys and in what order. Records are put together field by field with st()
 * and tx(), mapped with CONFIG_MAPPING or a table made for the case, and compared as dumped text.
 * The cases separate fields that are empty, absent or missing, since each may be written, replaced
 * by a default or left out. The last tests cover the ownership of the output's texts and the
 * contents of CONFIG_MAPPING itself.
 */
#include "mapping/config_mapping.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../support/output_value_dump.h"
#include "../support/record_builders.h"

namespace mapping {
namespace {

using reader::Field;
using reader::StatementRecord;
using reader::StField;
using reader::TransactionRecord;
using reader::TxField;
using testing_support::dump;

using testing_support::st;
using testing_support::tx;

// Wraps the mapped list into one value, so that a single text comparison covers the statements and
// their order.
std::string dump_all(const std::vector<common::OutputValue>& mapped) { return dump(common::OutputValue(mapped)); }

// The statement of the import example, with its two transactions.
StatementRecord example_statement() {
  // The header fields are given out of table order on purpose of the comparison: opening_balance
  // stands before statement_date here, yet date comes before openBal in the output, because the
  // table sets the order. The second transaction names no counterparty or title and so receives
  // the defaults.
  return st({{StField::account_number, Field::of("PL00111122223333444455556666")},
             {StField::opening_balance, Field::of(1000.0)},
             {StField::statement_date, Field::of("2024-03-15")},
             {StField::currency, Field::of("PLN")},
             {StField::closing_balance, Field::of(1235.5)}},
            std::vector<TransactionRecord>{
                tx({{TxField::operation_date, Field::of("2024-03-15")},
                    {TxField::operation_side, Field::of("C")},
                    {TxField::amount, Field::of(250.5)},
                    {TxField::counterparty_name, Field::of("Firma Przykładowa Sp. z o.o.")},
                    {TxField::title, Field::of("Zapłata za FV 12/2024")},
                    {TxField::counterparty_account, Field::of("12345678901234567890123456")},
                    {TxField::bank_operation_code, Field::of("020")},
                    {TxField::operation_id, Field::of("NONREF")},
                    {TxField::bank_reference, Field::of("REF0001")}}),
                tx({{TxField::operation_date, Field::of("2024-03-15")},
                    {TxField::operation_side, Field::of("D")},
                    {TxField::amount, Field::of(15.0)},
                    {TxField::bank_operation_code, Field::of("NCHG")},
                    {TxField::operation_id, Field::of("NONREF")}}),
            });
}

TEST(ApplyMappingTest, ExampleStatementGetsImportNamesInTableOrder) {
  EXPECT_EQ(
      "[{acctId:'PL00111122223333444455556666',date:'2024-03-15',openBal:1000.0,closeBal:1235.5,currency:'PLN',ntry:["
      "{date:'2024-03-15',sd:'C',amt:250.5,name:'Firma Przykładowa Sp. z o.o.',ustrd:'Zapłata za FV 12/2024',"
      "acct:'12345678901234567890123456',bnkCode:'020',endToEndId:'NONREF',instrId:'REF0001'},"
      "{date:'2024-03-15',sd:'D',amt:15.0,name:'N/A',ustrd:'Brak tytułu',bnkCode:'NCHG',endToEndId:'NONREF'}]}]",
      dump_all(apply_mapping({example_statement()}, CONFIG_MAPPING)));
}

struct TransactionCase {
  const char* what;
  TransactionRecord record;
  const char* expected;  // the mapped transaction
};

// A plain tx() already yields amt:0.0 and both defaults, so each case shows only what its own
// fields change. An empty text is left out, or replaced by the default for name and title, but
// white space and the number 0.0 count as values. Field::missing() takes the field out of the
// record: its default then has no place of its own and is added at the end, name before title when
// both are lacking. With only the name missing and an empty title, the title keeps its place and
// the name follows it.
TEST(ApplyMappingTest, TransactionCases) {
  const TransactionCase cases[] = {
      {"line not accepted, no details", tx(), "{amt:0.0,name:'N/A',ustrd:'Brak tytułu'}"},
      {"empty operation id is left out",
       tx({{TxField::operation_id, Field::of("")}, {TxField::bank_reference, Field::of("B")}}),
       "{amt:0.0,name:'N/A',ustrd:'Brak tytułu',instrId:'B'}"},
      {"empty name and title get the defaults at their places",
       tx({{TxField::operation_side, Field::of("C")},
           {TxField::counterparty_name, Field::of("")},
           {TxField::title, Field::of("")},
           {TxField::counterparty_account, Field::of("55")}}),
       "{sd:'C',amt:0.0,name:'N/A',ustrd:'Brak tytułu',acct:'55'}"},
      {"white space only is a value",
       tx({{TxField::counterparty_name, Field::of(" ")}, {TxField::title, Field::of("\t ")}}),
       "{amt:0.0,name:' ',ustrd:'\t '}"},
      {"texts are copied unchanged",
       tx({{TxField::title, Field::of(" Zapłata\n\"FV\" ")}, {TxField::operation_id, Field::of("\x1b")}}),
       "{amt:0.0,name:'N/A',ustrd:' Zapłata\\n\"FV\" ',endToEndId:'\x1b'}"},
      {"record lacking the title gets it last",
       tx({{TxField::title, Field::missing()}, {TxField::bank_reference, Field::of("B")}}),
       "{amt:0.0,name:'N/A',instrId:'B',ustrd:'Brak tytułu'}"},
      {"record lacking both gets the name before the title",
       tx({{TxField::title, Field::missing()},
           {TxField::counterparty_name, Field::missing()},
           {TxField::operation_id, Field::of("R")}}),
       "{amt:0.0,endToEndId:'R',name:'N/A',ustrd:'Brak tytułu'}"},
      {"lacking name, empty title",
       tx({{TxField::counterparty_name, Field::missing()}, {TxField::title, Field::of("")}}),
       "{amt:0.0,ustrd:'Brak tytułu',name:'N/A'}"},
      {"absent or missing amount is left out",
       tx({{TxField::amount, Field::absent()}, {TxField::operation_date, Field::missing()}}),
       "{name:'N/A',ustrd:'Brak tytułu'}"},
      {"fields nobody fills stand at their table places when they hold a value",
       tx({{TxField::xl_gidtype, Field::of("3")},
           {TxField::virtual_account, Field::of("V")},
           {TxField::xl_counterparty_acronym, Field::of("")},
           {TxField::bank_reference, Field::of("B")},
           {TxField::counterparty_address, Field::of(7.0)}}),
       "{amt:0.0,name:'N/A',ustrd:'Brak tytułu',virtAcct:'V',addr:7.0,instrId:'B',xlGIDTyp:'3'}"},
      {"a number in the name is written",
       tx({{TxField::counterparty_name, Field::of(0.0)}}), "{amt:0.0,name:0.0,ustrd:'Brak tytułu'}"},
  };
  for (const auto& c : cases) {
    const auto mapped = apply_mapping({st({}, std::vector<TransactionRecord>{c.record})}, CONFIG_MAPPING);
    ASSERT_EQ(1u, mapped.size());
    // The statement has no header fields, so its only member is the entries list, and the case's
    // transaction is that list's only element. The assertions check both sizes before the elements
    // are indexed.
    const auto& members = mapped[0].map();
    ASSERT_EQ(1u, members.size()) << c.what;
    ASSERT_EQ(1u, members[0].second.list().size()) << c.what;
    EXPECT_EQ(c.expected, dump(members[0].second.list()[0])) << c.what;
  }
}

struct StatementCase {
  const char* what;
  StatementRecord record;
  const char* expected;  // the mapped statement
};

// Header fields follow other rules than transaction fields: an empty text is written as '', and an
// absent value as null, where a transaction leaves both out. The entries member is written even
// when the record has no list at all, so std::nullopt and an empty list both give ntry:[].
TEST(ApplyMappingTest, StatementCases) {
  const StatementCase cases[] = {
      {"no header field", st({}), "{ntry:[]}"},
      {"no entries list", st({{StField::currency, Field::of("PLN")}}, std::nullopt), "{currency:'PLN',ntry:[]}"},
      {"opening balance not accepted",
       st({{StField::closing_balance, Field::of(5.0)}, {StField::account_number, Field::of("PL1")}}),
       "{acctId:'PL1',closeBal:5.0,ntry:[]}"},
      {"empty account is kept", st({{StField::account_number, Field::of("")}}), "{acctId:'',ntry:[]}"},
      {"account of two lines",
       st({{StField::account_number, Field::of("/PL12\n3456 ")}}), "{acctId:'/PL12\\n3456 ',ntry:[]}"},
      {"debit balance and absent value are written as they are",
       st({{StField::opening_balance, Field::of(-1234.56)}, {StField::statement_date, Field::absent()}}),
       "{date:null,openBal:-1234.56,ntry:[]}"},
      {"transactions in their order",
       st({{StField::closing_balance, Field::of(0.0)}},
          std::vector<TransactionRecord>{tx({{TxField::operation_id, Field::of("1")}}),
                                         tx({{TxField::operation_id, Field::of("2")}})}),
       "{closeBal:0.0,ntry:[{amt:0.0,name:'N/A',ustrd:'Brak tytułu',endToEndId:'1'},"
       "{amt:0.0,name:'N/A',ustrd:'Brak tytułu',endToEndId:'2'}]}"},
  };
  for (const auto& c : cases) {
    const auto mapped = apply_mapping({c.record}, CONFIG_MAPPING);
    // The result is indexed next, so a wrong size has to end the test here.
    ASSERT_EQ(1u, mapped.size());
    EXPECT_EQ(c.expected, dump(mapped[0])) << c.what;
  }
}

// The record is the same for each case, so only the table accounts for a different result.
struct TableCase {
  const char* what;
  MappingTable table;
  const char* expected;  // the mapped example statement
};

// Without a name for entries in the header section the list goes under Ntry, not the ntry of
// CONFIG_MAPPING, and it comes last even if the table names it first. A missing or empty
// transaction section still gives one empty map per transaction, hence [{},{}]. Names are looked
// up as record fields, so "sd", which is an output key in CONFIG_MAPPING, matches nothing and is
// skipped.
TEST(ApplyMappingTest, OtherTables) {
  // Title stands before amount here, the reverse of CONFIG_MAPPING, and the output follows. The
  // second transaction gets the default title under T but no default name, because this table does
  // not name counterparty_name.
  const MappingSection short_transaction{{"title", "T"}, {"amount", "A"}, {"no_such_field", "X"}};
  const TableCase cases[] = {
      {"no sections", MappingTable{}, "{Ntry:[{},{}]}"},
      {"no HEADER", MappingTable{std::nullopt, short_transaction},
       "{Ntry:[{T:'Zapłata za FV 12/2024',A:250.5},{T:'Brak tytułu',A:15.0}]}"},
      {"no TRANSACTION: no defaults either",
       MappingTable{MappingSection{{"currency", "c"}, {"entries", "e"}}, std::nullopt}, "{c:'PLN',e:[{},{}]}"},
      {"HEADER without entries, unknown names skipped",
       MappingTable{MappingSection{{"closing_balance", "z"}, {"bogus", "b"}, {"account_number", "a"}},
                    MappingSection{{"sd", "x"}}},
       "{z:1235.5,a:'PL00111122223333444455556666',Ntry:[{},{}]}"},
      {"entries key stays last wherever the table names it",
       MappingTable{MappingSection{{"entries", "list"}, {"statement_date", "d"}},
                    MappingSection{{"counterparty_name", "who"}}},
       "{d:'2024-03-15',list:[{who:'Firma Przykładowa Sp. z o.o.'},{who:'N/A'}]}"},
      {"empty sections", MappingTable{MappingSection{}, MappingSection{}}, "{Ntry:[{},{}]}"},
  };
  for (const auto& c : cases) {
    const auto mapped = apply_mapping({example_statement()}, c.table);
    ASSERT_EQ(1u, mapped.size());
    EXPECT_EQ(c.expected, dump(mapped[0])) << c.what;
  }
}

TEST(ApplyMappingTest, StatementsKeepTheirOrderAndEmptyInputGivesEmptyList) {
  EXPECT_TRUE(apply_mapping({}, CONFIG_MAPPING).empty());
  // The statement without fields stands between two others, so that losing or moving it changes
  // the dump.
  const auto mapped = apply_mapping({st({{StField::currency, Field::of("EUR")}}), st({}),
                                     st({{StField::currency, Field::of("PLN")}})},
                                    CONFIG_MAPPING);
  EXPECT_EQ("[{currency:'EUR',ntry:[]},{ntry:[]},{currency:'PLN',ntry:[]}]", dump_all(mapped));
}

// The records view their texts; the output must own copies that outlive the
// storage the records point into.
TEST(ApplyMappingTest, OutputOwnsItsTexts) {
  // One buffer backs both texts: the first four characters give the account PL99, and those from
  // index 5 on give title.
  std::string storage = "PL99 title";
  StatementRecord record = st({{StField::account_number, Field::of(std::string_view(storage).substr(0, 4))}},
                              std::vector<TransactionRecord>{
                                  tx({{TxField::title, Field::of(std::string_view(storage).substr(5))}})});
  const auto mapped = apply_mapping({record}, CONFIG_MAPPING);
  // This second mapping has to run before the buffer is overwritten, because the record still
  // reads its texts from there.
  const auto mapped_again = apply_mapping({record}, CONFIG_MAPPING);
  // Assigning the same length overwrites the characters in place. A view kept in the output would
  // then read xxxx instead of PL99, which the comparison below would show.
  storage.assign(storage.size(), 'x');
  EXPECT_EQ("{acctId:'PL99',ntry:[{amt:0.0,name:'N/A',ustrd:'title'}]}", dump(mapped[0]));
  // Equality alone would not prove ownership, since two outputs viewing the same buffer would
  // change alike. It shows that mapping one record twice gives the same result.
  EXPECT_EQ(mapped, mapped_again);
}

// Pins the table's contents, because its order is the order of the written members. The entries
// row stands second in the header section, although the list is written last.
TEST(ConfigMappingTest, SectionsNameEveryRecordFieldOnceInImportOrder) {
  // Both sections are optional and are dereferenced below, so the test stops here if either is not
  // set.
  ASSERT_TRUE(CONFIG_MAPPING.header && CONFIG_MAPPING.transaction);
  std::string header;
  for (const auto& [internal, key] : *CONFIG_MAPPING.header) header += internal + "=" + key + " ";
  EXPECT_EQ(
      "account_number=acctId entries=ntry statement_date=date opening_balance=openBal "
      "closing_balance=closeBal currency=currency ",
      header);
  // The loop below indexes the section up to kTxFieldCount, so a different size must stop the test
  // first.
  ASSERT_EQ(reader::kTxFieldCount, CONFIG_MAPPING.transaction->size());
  // The array takes its length from this list, so it must hold one key for each record field, in
  // the order of TX_FIELD_NAMES. A new field needs its key added here as well.
  const char* const keys[] = {"date",    "sd",      "amt",        "name",    "ustrd",     "acct",          "virtAcct",
                              "addr",    "bnkCode", "endToEndId", "instrId", "xlAkronim", "xlKodOperacji", "xlGIDTyp"};
  for (std::size_t i = 0; i < reader::kTxFieldCount; ++i) {
    // Comparing by position checks that no field is left out, repeated or moved in the table.
    EXPECT_EQ(reader::TX_FIELD_NAMES[i], (*CONFIG_MAPPING.transaction)[i].first);
    EXPECT_EQ(keys[i], (*CONFIG_MAPPING.transaction)[i].second);
  }
}

}  // namespace
}  // namespace mapping
