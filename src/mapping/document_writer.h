// DocumentWriter: what a writer of an output document offers. A document is
// a list, a map (members in the order written, each a key and then its
// value), a text or a finite number, nested in each other. A producer hands
// the document to a writer piece by piece, so that a document of any size
// is written while it is produced and never held:
//
//   writer.begin_list();
//   writer.begin_map(); writer.key(kAmountKey); writer.number(1.5); writer.end_map();
//   writer.end_list();
//
// A text needs to stay valid only for its own call.
#pragma once

#include <concepts>
#include <string_view>

#include "common/text/plain_text.h"

namespace mapping {

// A key of a document. Its text is a constant; its number, below
// kMaxDocumentKeys, tells it apart from the other keys of the document, so
// that a writer may make what it writes before each key once and keep it.
struct DocumentKey {
  std::string_view text;
  unsigned number = 0;
};
inline constexpr unsigned kMaxDocumentKeys = 32;

template <class Writer>
concept DocumentWriter = requires(Writer& writer, DocumentKey key, std::string_view text, common::PlainText plain,
                                  double number) {
  writer.begin_list();
  writer.end_list();
  writer.begin_map();
  writer.end_map();
  writer.key(key);  // the next member's key; its value follows
  writer.text(text);
  // A text that no output format escapes or forbids, as dates, codes and
  // account digits are (common/text/plain_text.h): written as it stands.
  writer.plain_text(plain);
  writer.number(number);
};

}  // namespace mapping
