// Reading a statement file into its text: the whole file, decoded into
// UTF-8 from the chosen encoding (input_encoding.h), with every line end one
// line feed and the rare characters noted. The file is read from its disk
// once, and decoded in the memory it was read into.
//
// Failures are MT940ParserErrors: "Plik nie istnieje: PATH" for a file or
// folder that does not exist, "Błąd odczytu pliku: …" for every other
// failure of the system, and "Błąd kodowania pliku (ENCODING): …" for a
// file that its encoding does not read: ill-formed UTF-8, a byte that
// Windows-1250 leaves undefined, or, with "auto", a file whose code page
// its bytes do not make certain.
#pragma once

#include <string>
#include <string_view>

#include "common/memory/large_memory.h"
#include "common/text/rare_characters.h"
#include "reader/input_encoding.h"

namespace reader {

struct InputText {
  common::TextBuffer text;
  common::RareCharacters rare;
  // What the file was read as: "utf-8", "cp852", "iso-8859-2" or "cp1250";
  // with "auto", also the other code page that reads it alike, if one does.
  std::string_view read_as;
  std::string_view alike;
};

InputText read_input_text(const std::string& filepath, InputEncoding encoding);

}  // namespace reader
