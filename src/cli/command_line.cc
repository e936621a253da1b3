/*
 * Declares the program's arguments, builds one shared parser from them, and turns that parser's
 * positional results into named fields. Declaration and conversion are tied only by index, through
 * ArgumentIndex.
 */
#include "cli/command_line.h"

#include "common/settings.h"
#include "reader/input_encoding.h"

namespace cli {
namespace {

// Positions of the arguments in the declaration below.
enum ArgumentIndex { kInputFile, kOutputFile, kRejestr, kFormat, kKodowanie };

ParserDeclaration declaration() {
  ParserDeclaration result;
  result.description = "Parser plików MT940 do formatu JSON/XML.";
  result.epilog =
      "\n"
      "Przykłady użycia:\n"
      "  %(prog)s input.mt940 output.json\n"
      "  %(prog)s input.mt940 output.xml --format xml\n"
      "  %(prog)s input.mt940 output.json --rejestr REJESTR1 --format json\n";
  // The order must match ArgumentIndex, because the parser stores each value at its argument's
  // index here; a swap would still compile but fill the wrong fields.
  result.arguments = {
      {"input_file", "Plik wejściowy MT940 do parsowania", {}},
      {"output_file", "Ścieżka do pliku wyjściowego (JSON lub XML)", {}},
      {"--rejestr", "Nazwa rejestru (opcjonalny)", {}},
      {"--format",
       "Format wyjściowy: json lub xml (domyślnie: " + std::string(common::OUTPUT_FORMAT) + ")",
       {"json", "xml"}},
      {"--kodowanie",
       "Kodowanie pliku wejściowego (domyślnie: " + std::string(common::INPUT_ENCODING) + ")",
       {reader::kInputEncodingNames.begin(), reader::kInputEncodingNames.end()},
       true},
  };
  return result;
}

}  // namespace

const ArgumentParser& command_line_parser() {
  static const ArgumentParser parser(declaration());
  return parser;
}

CommandLine to_command_line(const ParseResult& parsed) {
  // Help and error results carry no values, so at() would throw std::out_of_range for them. The
  // options stay optional, which keeps "not given" distinct from an empty value.
  return {parsed.values.at(kInputFile).value_or(""), parsed.values.at(kOutputFile).value_or(""),
          parsed.values.at(kRejestr), parsed.values.at(kFormat), parsed.values.at(kKodowanie)};
}

std::string_view program_name(std::string_view argv0) {
#ifdef _WIN32
  const std::size_t slash = argv0.find_last_of("/\\");
#else
  const std::size_t slash = argv0.find_last_of('/');  // "\\" is an ordinary character of a file name
#endif
  // "/usr/bin/mt940conv" has its last slash at 8, so the name starts at 9. The result views the
  // caller's characters and must not outlive them.
  return slash == std::string_view::npos ? argv0 : argv0.substr(slash + 1);
}

}  // namespace cli
