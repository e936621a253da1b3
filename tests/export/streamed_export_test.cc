// The driver streams mapped statements to the exporters; the exporters also
// write whole trees. Both roads must give the same bytes, and the same
// failure for a text that XML cannot carry.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "../support/record_builders.h"
#include "../support/temp_dir.h"
#include "export/json_export.h"
#include "export/xml_export.h"
#include "mapping/config_mapping.h"
#include "mapping/statement_mapper.h"

namespace exporter {
namespace {

using reader::Field;
using reader::StatementRecord;
using reader::StField;
using reader::TransactionRecord;
using reader::TxField;

using testing_support::st;
using testing_support::tx;
using Txs = std::vector<TransactionRecord>;

// Statements that exercise every shape: header fields present and missing,
// no transactions, an empty account, multi-line and escaped texts, defaults,
// and numbers of every layout.
std::vector<StatementRecord> varied_statements() {
  // These fields hold values already taken apart, such as the date "2024-03-15", not raw lines of
  // a statement. The tests compare two outputs with each other, so a text added here needs no
  // expected document to go with it.
  std::vector<StatementRecord> records;
  records.push_back(st({{StField::account_number, Field::of("PL61 1090\n1014 0000")},
                        {StField::opening_balance, Field::of(-1234.5)},
                        {StField::statement_date, Field::of("2024-03-15")},
                        {StField::currency, Field::of("PLN")},
                        {StField::closing_balance, Field::of(1e16)}},
                       Txs{tx({{TxField::operation_date, Field::of("2024-03-15")},
                            {TxField::operation_side, Field::of("C")},
                            {TxField::amount, Field::of(0.5)},
                            {TxField::counterparty_name, Field::of("Firma \"Łoś\" & <Syn>")},
                            {TxField::title, Field::of("FV 12/2024 \\ zwrot\t'x'")},
                            {TxField::bank_operation_code, Field::of("020")}}),
                        tx({{TxField::amount, Field::of(1e-05)}, {TxField::title, Field::of("")}}),
                        tx({{TxField::amount, Field::of(12345678901234567890.0)},
                            {TxField::counterparty_name, Field::of("   ")},
                            {TxField::operation_id, Field::of("")},
                            {TxField::bank_reference, Field::of("A//B")}})}));
  records.push_back(st({}, {}));
  records.push_back(st({{StField::account_number, Field::of("")}, {StField::closing_balance, Field::of(0.0)}}, {}));
  records.push_back(st({}, Txs{tx({})}));
  return records;
}

// The bytes of the two files written from the same records.
struct Outputs {
  std::string tree;
  std::string streamed;
};

template <class Export>
Outputs write_both(const std::vector<StatementRecord>& records, Export export_to) {
  // Both files share one folder under different names, so neither export can overwrite the other,
  // and both are read before the folder object is destroyed.
  testing_support::TempDir dir;
  const auto tree_path = dir.file("tree");
  const auto streamed_path = dir.file("streamed");
  // First road: the mapping builds the whole tree, and the exporter starts after that.
  export_to(mapping::apply_mapping(records, mapping::CONFIG_MAPPING), tree_path);
  const mapping::StatementMapper mapper(mapping::CONFIG_MAPPING);
  // Second road: the exporter calls `produce` with its sink, and statements are mapped into it
  // during the export. The lambda holds `records` and `mapper` by reference, which is enough
  // because it is used up within this function.
  const common::StatementProducer produce = [&](common::StatementSink& sink) {
    mapping::map_statements(records, mapper, sink);
  };
  export_to(produce, streamed_path);
  return {testing_support::read_file_bytes(tree_path), testing_support::read_file_bytes(streamed_path)};
}

TEST(StreamedExportTest, JsonEqualsTheTreeExport) {
  const Outputs outputs = write_both(varied_statements(), [](const auto& data, const std::string& path) {
    export_to_json(data, path);
  });
  EXPECT_EQ(outputs.tree, outputs.streamed);
  // Two empty files would also be equal, so this looks for real content: the statements without
  // transactions must appear with their empty list.
  EXPECT_NE(std::string::npos, outputs.streamed.find("\"ntry\": []"));
}

TEST(StreamedExportTest, XmlEqualsTheTreeExport) {
  const Outputs outputs = write_both(varied_statements(), [](const auto& data, const std::string& path) {
    export_to_xml(data, path);
  });
  EXPECT_EQ(outputs.tree, outputs.streamed);
  // Same guard for XML: the record with no fields and no transactions must come out as an empty
  // element.
  EXPECT_NE(std::string::npos, outputs.streamed.find("  <Statement/>\n"));
}

TEST(StreamedExportTest, XmlFailureNamesTheSamePlace) {
  std::vector<StatementRecord> records = varied_statements();
  records.push_back(st({{StField::account_number, Field::of("a\nb")}},
                       Txs{tx({{TxField::title, Field::of("ok")}}), tx({{TxField::title, Field::of("zwrot \x1b[0m")}})}));
  // Turns the outcome of a write into a text that can be compared. Two runs that both succeed
  // would give equal texts, "no failure"; the prefix check further down catches that case.
  auto message_of = [](auto&& write) -> std::string {
    try {
      write();
    } catch (const std::runtime_error& error) {
      return error.what();
    }
    return "no failure";
  };
  testing_support::TempDir dir;
  const std::string path = dir.file("out.xml");
  const mapping::StatementMapper mapper(mapping::CONFIG_MAPPING);
  // On this road the mapping runs inside the export, so the forbidden character turns up while
  // statements are still arriving.
  const std::string streamed = message_of([&] {
    export_to_xml([&](common::StatementSink& sink) { mapping::map_statements(records, mapper, sink); }, path);
  });
  // Here the tree is complete before the export begins. It uses the same path, so the last check
  // covers both runs.
  const std::string tree = message_of([&] { export_to_xml(mapping::apply_mapping(records, mapping::CONFIG_MAPPING), path); });
  EXPECT_EQ(tree, streamed);
  EXPECT_EQ(0u, streamed.rfind("not well-formed (invalid token): line 3, column ", 0)) << streamed;
  EXPECT_NE(std::string::npos, streamed.find("(U+001B in <ustrd>)")) << streamed;
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace exporter
