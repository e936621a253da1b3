#include "export/xml_export.h"

#include <string>

#include "export/chunked_output.h"
#include "export/xml_check.h"
#include "export/xml_layout.h"
#include "export/xml_structure.h"

namespace exporter {
namespace {

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

using common::OutputValue;

// Lays streamed statements out as "Statement" elements of the document of
// `Backend`, between the root's start and end.
template <class Backend>
class XmlStatementSink : public common::StatementSink {
 public:
  explicit XmlStatementSink(Backend& backend) : structure_(backend) {}

  void begin_document() { structure_.start("Statements"); }
  void end_document() { structure_.end(); }

  void begin_statement(const OutputValue::Map& fields, std::string_view entries_key) override {
    structure_.start("Statement");
    fill_from_members(fields, structure_);
    // Transactions are elements of their own, named from the entries key,
    // directly in the statement after its fields.
    entry_name_ = element_name_of(entries_key, scratch_);
  }
  void entry(const OutputValue::Map& transaction) override {
    structure_.start(entry_name_);
    fill_from_members(transaction, structure_);
    structure_.end();
  }
  void end_statement() override { structure_.end(); }

 private:
  XmlStructure<Backend> structure_;
  std::string scratch_;
  std::string entry_name_;
};

// Finds whether any streamed text holds a forbidden character.
class ForbiddenTextScan : public common::StatementSink {
 public:
  void begin_statement(const OutputValue::Map& fields, std::string_view) override { scan(fields); }
  void entry(const OutputValue::Map& transaction) override { scan(transaction); }
  void end_statement() override {}
  bool found() const { return found_; }

 private:
  void scan(const OutputValue::Map& members) {
    for (const auto& member : members) {
      if (!found_) found_ = has_forbidden_xml_text(member.second);
    }
  }
  bool found_ = false;
};

}  // namespace

void export_to_xml(const std::vector<OutputValue>& data, const std::string& filepath) {
  // Every text is checked before the file is opened, so a document that an
  // XML parser would refuse creates no file and leaves an existing one as it
  // was. Only then is the document produced straight into the file's buffer.
  if (has_forbidden_xml_text(data)) throw_not_well_formed(data);

  ChunkedOutput output(filepath, common::OutputFile::Mode::binary);
  output.buffer().append(kDeclaration);
  XmlLayoutWriter writer(output);
  XmlStructure structure(writer);
  walk_document(data, structure);
  output.finish();
}

void export_to_xml(const common::StatementProducer& produce, const std::string& filepath) {
  ForbiddenTextScan scan;
  produce(scan);
  if (scan.found()) {
    // A second pass finds where: the locator throws at the character.
    CompactLocator locator;
    XmlStatementSink<CompactLocator> locate(locator);
    locate.begin_document();
    produce(locate);
    locate.end_document();
  }

  ChunkedOutput output(filepath, common::OutputFile::Mode::binary);
  output.buffer().append(kDeclaration);
  XmlLayoutWriter writer(output);
  XmlStatementSink<XmlLayoutWriter> sink(writer);
  sink.begin_document();
  produce(sink);
  sink.end_document();
  output.finish();
}

}  // namespace exporter
