/*
 * Takes over the text, refusing sizes at which an offset could equal kNone.
 */
#include "common/text_store.h"

#include <stdexcept>

namespace common {

TextStore::TextStore(TextBuffer text) : text_(std::move(text)) {
  if (text_.size() >= TextRef::kNone) throw std::runtime_error("Tekst wyciągu większy niż 4 GiB");
}

}  // namespace common
