#include "cli/run.h"

#include <string>
#include <system_error>
#include <vector>

#include "cli/failure.h"
#include "cli/help_layout.h"
#include "common/scan/kernels.h"
#include "common/settings.h"
#include "common/system/console.h"
#include "export/json_export.h"
#include "export/xml_export.h"
#include "export/xml_name.h"
#include "mapping/apply_mapping.h"
#include "reader/mt940_parser.h"

namespace cli {
namespace {

// Every key of the import is the name of its XML element as it stands.
static_assert(mapping::every_key(exporter::is_plain_xml_name));

// For texts whose failure to be written changes nothing: the help screen,
// and the lines on standard error after which the run ends anyway.
void write_if_possible(common::ConsoleStream stream, std::string_view text) {
  try {
    common::write_console(stream, text);
  } catch (const std::system_error&) {
  }
}

// The line that tells, when the program chose the input's encoding itself,
// which one it read: "Odczytano plik w kodowaniu cp852."
std::string encoding_line(const reader::StatementList& statements) {
  std::string line = "Odczytano plik w kodowaniu " + std::string(statements.read_as());
  if (!statements.read_alike().empty()) line += " (" + std::string(statements.read_alike()) + " daje ten sam tekst)";
  return line + ".\n";
}

int report(const Failure& failure) {
  write_if_possible(common::ConsoleStream::err, failure.line);  // nothing is left to tell a failure to
  return failure.status;
}

}  // namespace

int convert(const CommandLine& command_line) {
  try {
    // The scanning kernels for this CPU, or the ones MT940_KERNELS names:
    // a refused choice ends the run before any file is touched.
    common::scan::kernels();
    const std::string_view format =
        command_line.format ? std::string_view(*command_line.format) : common::OUTPUT_FORMAT;
    const reader::InputEncoding encoding =
        *reader::input_encoding_named(command_line.kodowanie.value_or(std::string(common::INPUT_ENCODING)));
    const reader::MT940Parser reader{std::string(common::SUBFIELD_SEPARATOR), encoding};
    reader::StatementList statements = reader.parse_file(command_line.input_file);
    if (statements.statement_count() == 0) return report(no_statements_failure());
    // Everything that follows the output file's open is made before it:
    // the success lines, and the mapping with its memory, so that a failure
    // to get memory cannot strike an XML file once it is opened.
    const std::string lines = (encoding == reader::InputEncoding::detect ? encoding_line(statements) : "") +
                              "Przetworzono " + std::to_string(statements.statement_count()) + " wyciąg(ów).\n" +
                              "Wynik zapisano do: " + command_line.output_file + "\n";
    mapping::DocumentMapping document(statements);

    // The mapping hands the document to the exporter piece by piece: the
    // output is written while it is produced and never held whole.
    const auto produce = [&](auto& writer) { document.write(writer); };
    if (format == "xml") {  // the command line admits only "json" and "xml"
      // XML forbids exactly the rare characters.
      const exporter::XmlTexts texts =
          statements.texts_may_hold_rare_character() ? exporter::XmlTexts::unknown : exporter::XmlTexts::none_forbidden;
      exporter::export_to_xml(produce, command_line.output_file, texts, statements.input().size());
    } else {
      exporter::export_to_json(produce, command_line.output_file, statements.input().size());
    }
    // Lines that cannot be written end the run as a failure ("standard
    // output: No space left on device"); the output file stays.
    common::write_console(common::ConsoleStream::out, lines);
    return 0;
  } catch (...) {
    return report(current_failure());
  }
}

int run(int argc, char** argv) {
  try {
    common::report_write_failures();
    const std::vector<std::string> arguments = common::command_line_arguments(argc, argv);
    const std::string_view prog = program_name(arguments.front());
    const ArgumentParser& parser = command_line_parser();
    const ParseResult parsed = parser.parse({arguments.begin() + 1, arguments.end()});
    switch (parsed.outcome) {
      case ParseResult::Outcome::help:
        // A help screen that cannot be written still ends the run with status 0.
        write_if_possible(common::ConsoleStream::out,
                          format_help(parser.syntax(), prog, common::console_columns() - 2));
        return 0;
      case ParseResult::Outcome::error:
        write_if_possible(common::ConsoleStream::err,
                          format_error(parser.syntax(), prog, common::console_columns() - 2, parsed.error));
        // A double-click, or files dropped on the program: the window would
        // close before its lines could be read.
        if (common::started_in_own_console(common::console_facts())) {
          write_if_possible(common::ConsoleStream::err, kDesktopStartHint);
          common::wait_for_enter();
        }
        return kStatusFailure;
      case ParseResult::Outcome::values: break;
    }
    return convert(to_command_line(parsed));
  } catch (...) {  // only running out of memory gets here
    return report(current_failure());
  }
}

}  // namespace cli
