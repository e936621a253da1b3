// Placeholder until the reader lands.
#include "reader/mt940_parser.h"

#include <stdexcept>

namespace reader {

MT940Parser::MT940Parser(std::optional<std::string> subfield_separator)
    : subfield_separator_(subfield_separator.value_or("")) {}

StatementList MT940Parser::parse_file(const std::string&) const { throw std::logic_error("not implemented"); }
StatementList MT940Parser::parse_content(std::string) const { throw std::logic_error("not implemented"); }

}  // namespace reader
