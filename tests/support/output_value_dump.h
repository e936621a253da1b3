// A compact one-line form of an OutputValue for test expectations:
// {key:value,...} for maps, [a,b] for lists, 'text' for texts (a line feed as
// \n, a quote as \'), number texts for numbers and null for absent values.
#pragma once

#include <string>

#include "common/text/number_text.h"
#include "output_value.h"

namespace testing_support {

inline void append_dump(std::string& out, const OutputValue& value) {
  if (value.is_absent()) {
    out += "null";
  } else if (value.is_number()) {
    char text[common::kNumberTextRoom];
    out.append(text, common::write_number_text(text, value.number()));
  } else if (value.is_text()) {
    out += '\'';
    for (char c : value.text()) {
      if (c == '\n') {
        out += "\\n";
      } else {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
      }
    }
    out += '\'';
  } else if (value.is_list()) {
    out += '[';
    bool first = true;
    for (const auto& item : value.list()) {
      if (!first) out += ',';
      first = false;
      append_dump(out, item);
    }
    out += ']';
  } else {
    out += '{';
    bool first = true;
    for (const auto& [key, member] : value.map()) {
      if (!first) out += ',';
      first = false;
      out += key;
      out += ':';
      append_dump(out, member);
    }
    out += '}';
  }
}

inline std::string dump(const OutputValue& value) {
  std::string out;
  append_dump(out, value);
  return out;
}

}  // namespace testing_support
