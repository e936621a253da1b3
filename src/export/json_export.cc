#include "export/json_export.h"

#include "export/chunked_output.h"
#include "export/json_writer.h"

namespace exporter {
namespace {

// Writes streamed statements as the items of the document's array.
class JsonStatementSink : public common::StatementSink {
 public:
  explicit JsonStatementSink(JsonWriter& writer) : writer_(writer) {}

  void begin_statement(const common::OutputValue::Map& fields, std::string_view entries_key) override {
    writer_.begin_map();
    for (const auto& [key, value] : fields) {
      writer_.key(key);
      writer_.value(value);
    }
    writer_.key(entries_key);
    writer_.begin_list();
  }
  void entry(const common::OutputValue::Map& transaction) override { writer_.map(transaction); }
  void end_statement() override {
    writer_.end_list();
    writer_.end_map();
  }

 private:
  JsonWriter& writer_;
};

}  // namespace

void export_to_json(const std::vector<common::OutputValue>& data, const std::string& filepath) {
  // The file is opened (and an existing one emptied) before anything is
  // produced; text mode turns each LF into the platform's line end.
  ChunkedOutput output(filepath, common::OutputFile::Mode::text);
  JsonWriter writer(output);
  writer.list(data);
  output.finish();
}

void export_to_json(const common::StatementProducer& produce, const std::string& filepath) {
  ChunkedOutput output(filepath, common::OutputFile::Mode::text);
  JsonWriter writer(output);
  JsonStatementSink sink(writer);
  writer.begin_list();
  produce(sink);
  writer.end_list();
  output.finish();
}

}  // namespace exporter
