#include "export/xml_export.h"

#include "export/chunked_output.h"
#include "export/xml_check.h"
#include "export/xml_document.h"
#include "export/xml_layout.h"

namespace exporter {

void export_to_xml(const std::vector<common::OutputValue>& data, const std::string& filepath) {
  // Every text is checked before the file is opened, so a document that an
  // XML parser would refuse creates no file and leaves an existing one as it
  // was. Only then is the document produced, one field or transaction at a
  // time, straight into the file's buffer.
  if (has_forbidden_xml_text(data)) throw_not_well_formed(data);

  ChunkedOutput output(filepath, common::OutputFile::Mode::binary);
  output.buffer().append("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
  XmlLayoutWriter writer(output);
  walk_document(data, writer);
  output.finish();
}

}  // namespace exporter
