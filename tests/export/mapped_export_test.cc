// The program's road end to end below the reader: records mapped straight
// into the exporters, for statements of every shape.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/file_bytes.h"
#include "../support/record_builders.h"
#include "../support/temp_dir.h"
#include "../support/text_mode_lines.h"
#include "export/json_export.h"
#include "export/xml_export.h"
#include "mapping/apply_mapping.h"

namespace exporter {
namespace {

using reader::StatementRecord;
using reader::TransactionRecord;
using testing_support::ListBuilder;

// Statements that exercise every shape: header fields present and missing,
// no transactions, an empty account, multi-line and escaped texts, defaults,
// and numbers of every layout.
void add_varied_statements(ListBuilder& b) {
  // Amount and date come from fields of the record, while `line` and `details` are raw text that
  // the mapping takes apart: "240315C0,50NTRFA\tB" gives side C and the reference "A\tB", and the
  // details give code 020, title and name. The second transaction has no details, so its code NMSC
  // comes from the line. The third has details without a code and ends up with no bnkCode; its
  // "//A//B" is split at the first "//", which leaves "A//B" as instrId and no endToEndId.
  b.add({.account_number = b.text("PL61 1090\n1014 0000"),
         .statement_date = "240315",
         .currency = "PLN",
         .opening_balance = -1234.5,
         .closing_balance = 1e16,
         .entries = b.entries({TransactionRecord{.amount = 0.5,
                                                 .line = b.ref("240315C0,50NTRFA\tB"),
                                                 .details = b.ref("020 tyt: FV 12/2024 \\ zwrot 'x';\n"
                                                                  "dla: Firma \"\u0141o\u015b\" & <Syn>")},
                               TransactionRecord{.amount = 1e-05, .line = b.ref("240315D0,00001NMSC")},
                               TransactionRecord{.amount = 12345678901234567890.0,
                                                 .line = b.ref("240315C12345678901234567890,NTRF//A//B"),
                                                 .details = b.ref("dla: ;")}})});
  // A record with nothing set still makes a statement: "ntry": [] in JSON and <Statement/> in XML.
  b.add({});
  // An account that is present but empty differs from a missing one: it is written as "" or
  // <acctId/>. A balance of zero is likewise written, as 0.0.
  b.add({.account_number = b.text(""), .closing_balance = 0.0});
  // An empty transaction still gets the amount 0.0 and the default name and title, but no date,
  // side or codes.
  b.add({.entries = b.entries({TransactionRecord{}})});
}

template <class Export>
std::string written(ListBuilder& records, Export export_to) {
  // The exporter calls the lambda with its own writer; `auto&` lets the same lambda serve the JSON
  // and the XML writer, whatever their types. The mapping thus runs while the export is under way,
  // with no tree in between.
  testing_support::TempDir dir;
  const std::string path = dir.file("out");
  export_to([&](auto& writer) { mapping::apply_mapping(records.list(), writer); }, path);
  return testing_support::read_bytes(path);
}

TEST(MappedExportTest, Json) {
  // In this raw string the backslashes are part of the JSON: the account's line feed must appear
  // as the two characters \n, and the tab of endToEndId as \t.
  const std::string expected = R"([
  {
    "acctId": "PL61 1090\n1014 0000",
    "date": "2024-03-15",
    "openBal": -1234.5,
    "closeBal": 1e+16,
    "currency": "PLN",
    "ntry": [
      {
        "date": "2024-03-15",
        "sd": "C",
        "amt": 0.5,
        "name": "Firma \"Łoś\" & <Syn>",
        "ustrd": "FV 12/2024 \\ zwrot 'x'",
        "bnkCode": "020",
        "endToEndId": "A\tB"
      },
      {
        "date": "2024-03-15",
        "sd": "D",
        "amt": 1e-05,
        "name": "N/A",
        "ustrd": "Brak tytułu",
        "bnkCode": "NMSC"
      },
      {
        "date": "2024-03-15",
        "sd": "C",
        "amt": 1.2345678901234567e+19,
        "name": "N/A",
        "ustrd": "dla:",
        "instrId": "A//B"
      }
    ]
  },
  {
    "ntry": []
  },
  {
    "acctId": "",
    "closeBal": 0.0,
    "ntry": []
  },
  {
    "ntry": [
      {
        "amt": 0.0,
        "name": "N/A",
        "ustrd": "Brak tytułu"
      }
    ]
  }
])";
  ListBuilder b;
  add_varied_statements(b);
  EXPECT_EQ(testing_support::text_mode_lines(expected),
            written(b, [](auto&& produce, const std::string& path) { export_to_json(produce, path); }));
}

TEST(MappedExportTest, Xml) {
  // Here the account's line feed and the tab in endToEndId stand raw. Double quotes become &quot;
  // while the apostrophes stay. Statements without transactions have no ntry element, unlike the
  // [] of the JSON test.
  const std::string expected = R"(<?xml version="1.0" encoding="utf-8"?>
<Statements>
  <Statement>
    <acctId>PL61 1090
1014 0000</acctId>
    <date>2024-03-15</date>
    <openBal>-1234.5</openBal>
    <closeBal>1e+16</closeBal>
    <currency>PLN</currency>
    <ntry>
      <date>2024-03-15</date>
      <sd>C</sd>
      <amt>0.5</amt>
      <name>Firma &quot;Łoś&quot; &amp; &lt;Syn&gt;</name>
      <ustrd>FV 12/2024 \ zwrot 'x'</ustrd>
      <bnkCode>020</bnkCode>
      <endToEndId>A	B</endToEndId>
    </ntry>
    <ntry>
      <date>2024-03-15</date>
      <sd>D</sd>
      <amt>1e-05</amt>
      <name>N/A</name>
      <ustrd>Brak tytułu</ustrd>
      <bnkCode>NMSC</bnkCode>
    </ntry>
    <ntry>
      <date>2024-03-15</date>
      <sd>C</sd>
      <amt>1.2345678901234567e+19</amt>
      <name>N/A</name>
      <ustrd>dla:</ustrd>
      <instrId>A//B</instrId>
    </ntry>
  </Statement>
  <Statement/>
  <Statement>
    <acctId/>
    <closeBal>0.0</closeBal>
  </Statement>
  <Statement>
    <ntry>
      <amt>0.0</amt>
      <name>N/A</name>
      <ustrd>Brak tytułu</ustrd>
    </ntry>
  </Statement>
</Statements>
)";
  ListBuilder b;
  add_varied_statements(b);
  // No text_mode_lines here, unlike in the JSON test: the XML file has plain LF line ends on every
  // platform.
  EXPECT_EQ(expected, written(b, [](auto&& produce, const std::string& path) { export_to_xml(produce, path); }));
}

TEST(MappedExportTest, XmlFailureNamesThePlaceAndWritesNothing) {
  ListBuilder b;
  add_varied_statements(b);
  b.add({.account_number = b.text("a\nb"),
         .entries = b.entries({TransactionRecord{.details = b.ref("tyt: ok")},
                               TransactionRecord{.details = b.ref("tyt: zwrot \x1b[0m")}})});
  testing_support::TempDir dir;
  const std::string path = dir.file("out.xml");
  try {
    export_to_xml([&](auto& writer) { mapping::apply_mapping(b.list(), writer); }, path);
    ADD_FAILURE() << "no failure";
  } catch (const XmlError& error) {
    const std::string message = error.what();
    // rfind with position 0 tests for a prefix. The column is left open, since it depends on the
    // length of everything after the last line feed.
    EXPECT_EQ(0u, message.rfind("not well-formed (invalid token): line 3, column ", 0)) << message;
    EXPECT_NE(std::string::npos, message.find("(U+001B in <ustrd>)")) << message;
  }
  // The bad character comes after several good statements, so this also shows that no partial file
  // is left behind.
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace exporter
