// DocumentWriter: what a writer of an output document offers. A document is
// a list, a map (members in the order written, each a key and then its
// value), a text or a finite number, nested in each other. A producer hands
// the document to a writer piece by piece, so that a document of any size
// is written while it is produced and never held:
//
//   writer.begin_list();
//   writer.begin_map(); writer.key("amt"); writer.number(1.5); writer.end_map();
//   writer.end_list();
//
// A key needs to stay valid for the whole document (keys are constants); a
// text only for its own call.
#pragma once

#include <concepts>
#include <string_view>

namespace common {

template <class Writer>
concept DocumentWriter = requires(Writer& writer, std::string_view text, double number) {
  writer.begin_list();
  writer.end_list();
  writer.begin_map();
  writer.end_map();
  writer.key(text);  // the next member's key; its value follows
  writer.text(text);
  writer.number(number);
};

}  // namespace common
