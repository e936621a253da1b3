#include "cli/run.h"

#include <string>
#include <system_error>
#include <vector>

#include "cli/help_layout.h"
#include "common/ascii.h"
#include "common/console.h"
#include "common/error.h"
#include "common/settings.h"
#include "export/json_export.h"
#include "export/xml_export.h"
#include "mapping/apply_mapping.h"
#include "reader/mt940_parser.h"

namespace cli {
namespace {

constexpr int kStatusParserError = 1;
constexpr int kStatusFailure = 2;

// For texts whose failure to be written changes nothing: the help screen,
// and the lines on standard error after which the run ends anyway.
void write_if_possible(common::ConsoleStream stream, std::string_view text) {
  try {
    common::write_console(stream, text);
  } catch (const std::system_error&) {
  }
}

int report_failure(std::string_view prefix, std::string_view description, int status) {
  std::string line(prefix);
  line.append(description).append("\n");
  write_if_possible(common::ConsoleStream::err, line);  // nothing is left to tell a failure to
  return status;
}

}  // namespace

// ASCII folding suffices: no other letter folds to x, m or l.
bool is_xml(std::string_view format) { return common::equals_ignoring_ascii_case(format, "xml"); }

int convert(const CommandLine& command_line) {
  try {
    const std::string_view format = command_line.format ? std::string_view(*command_line.format) : common::OUTPUT_FORMAT;
    const reader::MT940Parser reader{std::string(common::SUBFIELD_SEPARATOR)};
    const reader::StatementList statements = reader.parse_file(command_line.input_file);
    if (statements.records.empty()) throw common::MT940ParserError("Nie znaleziono żadnych wyciągów w pliku");
    const std::size_t statement_count = statements.records.size();

    // The mapping hands the document to the exporter piece by piece: the
    // output is written while it is produced and never held whole.
    const auto produce = [&](auto& writer) { mapping::apply_mapping(statements, writer); };
    if (is_xml(format)) {
      // Every text of the document is a piece of the input text, or made of
      // such pieces and of the program's own texts: an input without a
      // character that XML forbids spares the check of the document.
      const exporter::XmlTexts texts = exporter::has_forbidden_xml_char(statements.texts.source())
                                           ? exporter::XmlTexts::unknown
                                           : exporter::XmlTexts::none_forbidden;
      exporter::export_to_xml(produce, command_line.output_file, texts);
    } else {
      exporter::export_to_json(produce, command_line.output_file);
    }
    const std::string lines = "Przetworzono " + std::to_string(statement_count) + " wyciąg(ów).\n" +
                              "Wynik zapisano do: " + command_line.output_file + "\n";
    // Lines that cannot be written end the run as a failure ("standard
    // output: No space left on device"); the output file stays.
    common::write_console(common::ConsoleStream::out, lines);
    return 0;
  } catch (const common::MT940ParserError& error) {
    return report_failure("Błąd parsowania: ", error.what(), kStatusParserError);
  } catch (const std::exception& error) {
    return report_failure("Nieoczekiwany błąd: ", error.what(), kStatusFailure);
  } catch (...) {
    return report_failure("Nieoczekiwany błąd: ", "unknown exception", kStatusFailure);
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
        return kStatusFailure;
      case ParseResult::Outcome::values:
        break;
    }
    return convert(to_command_line(parsed));
  } catch (const std::exception& error) {  // only running out of memory gets here
    return report_failure("Nieoczekiwany błąd: ", error.what(), kStatusFailure);
  } catch (...) {
    return report_failure("Nieoczekiwany błąd: ", "unknown exception", kStatusFailure);
  }
}

}  // namespace cli
