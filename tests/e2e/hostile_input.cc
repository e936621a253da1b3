// The statement texts and messages of hostile_input.h.
#include "hostile_input.h"

#include <cstdio>

#include "process.h"

namespace e2e {

// Composes statement text and the exact console and JSON text expected for it. json_with_title
// repeats the account, date and balances of kHead and kTail as literals, so they must be changed
// together; its title goes in as given and must already be escaped.
const std::string kHead =
    ":20:WYCIAG/1\n"
    ":25:PL00111122223333444455556666\n"
    ":60F:C240315PLN1000,00\n";
const std::string kTail = ":62F:C240315PLN1000,00\n";

// The title goes in raw, so a line feed inside it would start a new line of the :86: text.
std::string statement_with_title(const std::string& title) {
  return kHead + ":61:240315C1,00NTRFREF\n:86:020 tyt: " + title + "\n" + kTail;
}

std::string json_with_title(const std::string& written_title) {
  return "[\n  {\n    \"acctId\": \"PL00111122223333444455556666\",\n    \"date\": \"2024-03-15\",\n"
         "    \"openBal\": 1000.0,\n    \"closeBal\": 1000.0,\n    \"currency\": \"PLN\",\n    \"ntry\": [\n"
         "      {\n        \"date\": \"2024-03-15\",\n        \"sd\": \"C\",\n        \"amt\": 1.0,\n"
         "        \"name\": \"N/A\",\n        \"ustrd\": \"" +
         written_title + "\",\n        \"bnkCode\": \"020\",\n        \"endToEndId\": \"REF\"\n      }\n    ]\n  }\n]";
}

std::string platform_lines(const std::string& text) { return windows_target() ? to_crlf(text) : text; }

std::string success_lines(std::size_t statements, const std::string& output) {
  return platform_lines("Przetworzono " + std::to_string(statements) + " wyciąg(ów).\nWynik zapisano do: " + output +
                        "\n");
}

std::string decoding_error(unsigned char byte, std::size_t position, const char* reason, std::size_t line,
                           std::size_t column) {
  char text[256];
  // The position is a byte offset from 0, while line and column count from 1. At most 255 bytes
  // are kept, so a very long reason would be cut.
  std::snprintf(text, sizeof text,
                "Błąd parsowania: Błąd kodowania pliku (utf-8): 'utf-8' codec can't decode byte 0x%02x in "
                "position %zu: %s (line %zu, column %zu)\n",
                byte, position, reason, line, column);
  return text;
}

}  // namespace e2e
