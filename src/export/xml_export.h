// export_to_xml: writes the document that a producer hands over as the XML
// file of the import (xml_document.h, xml_layout.h).
#pragma once

#include <concepts>
#include <string>

#include "common/system/file_io.h"
#include "export/xml_check.h"
#include "export/xml_document.h"
#include "export/xml_layout.h"

namespace exporter {

// Whether the texts of a document need the check for characters that XML
// forbids: `unknown`, or `none_forbidden` when the caller knows that no text
// holds one (every text comes from an input that holds none).
enum class XmlTexts { unknown, none_forbidden };

// What hands a document over to each writer of the XML export: the check
// of its texts, the locator of a forbidden character, the file's writer.
using XmlLocatingWriter = XmlDocumentWriter<CompactLocator>;
using XmlFileWriter = XmlDocumentWriter<XmlLayoutWriter>;
template <class Produce>
concept XmlProducer = std::invocable<Produce&, XmlTextCheck&> && std::invocable<Produce&, XmlLocatingWriter&> &&
    std::invocable<Produce&, XmlFileWriter&>;

// Lets `produce` hand the document over once to check every text, and then
// again to write it: a text holding a character that XML forbids throws
// XmlError before the file is opened, so no file is created and an existing
// one keeps its content. Then takes all the memory that the write needs
// (the output buffer, the writers' pieces and depths), creates or truncates
// `filepath` and writes the indented document with LF line ends and a final
// LF. Writing takes no memory, nor may `produce` when it writes (it gets
// what it needs beforehand): a failure to get memory leaves an existing
// file as it was and creates none. Throws common::FileError when the file
// cannot be opened or written; a failure while writing leaves the file
// incomplete. `expected_size` is about what the document takes (the size
// of the input it comes from will do): a large file is written on a thread
// of its own.
template <XmlProducer Produce>
void export_to_xml(Produce&& produce, const std::string& filepath, XmlTexts texts = XmlTexts::unknown,
                   std::size_t expected_size = 0) {
  XmlTextCheck check;
  if (texts == XmlTexts::unknown) produce(check);
  if (check.found()) {
    // Once more to tell where: the locator throws at the character.
    CompactLocator locator;
    XmlLocatingWriter locate(locator);
    produce(locate);
  }
  common::OutputFile file(filepath, common::OutputFile::OpenLater{}, expected_size);
  XmlLayoutWriter layout(file);
  XmlFileWriter writer(layout);
  file.open();
  produce(writer);
  file.finish();
}

}  // namespace exporter
