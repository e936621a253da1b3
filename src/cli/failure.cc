#include "cli/failure.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <string_view>

#include "reader/mt940_parser_error.h"

namespace cli {
namespace {

Failure input_unreadable(std::string_view message) {
  return {kStatusInputUnreadable, "Błąd parsowania: " + std::string(message) + "\n"};
}

Failure failure(std::string_view description) {
  return {kStatusFailure, "Nieoczekiwany błąd: " + std::string(description) + "\n"};
}

}  // namespace

Failure current_failure() {
  try {
    throw;
  } catch (const reader::MT940ParserError& error) {
    return input_unreadable(error.what());
  } catch (const std::bad_alloc&) {
    return failure("Za mało pamięci, by przetworzyć plik");
  } catch (const std::length_error&) {  // a container asked for more than memory can hold
    return failure("Za mało pamięci, by przetworzyć plik");
  } catch (const std::logic_error&) {
    // A broken invariant of the program, which no input should cause.
    return failure("Błąd wewnętrzny programu");
  } catch (const std::exception& error) {
    return failure(error.what());
  } catch (...) {
    return failure("Nieznany błąd programu");
  }
}

Failure no_statements_failure() { return input_unreadable("Nie znaleziono żadnych wyciągów w pliku"); }

}  // namespace cli
