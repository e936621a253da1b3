#include "export/json_writer.h"

#include <cmath>
#include <cstring>

#include "common/byte_copy.h"
#include "common/number_text.h"
#include "export/json_escape.h"

namespace exporter {
namespace {

#ifdef _WIN32
constexpr std::string_view kLineEnd = "\r\n";
#else
constexpr std::string_view kLineEnd = "\n";
#endif

// A number takes at most kNumberTextRoom bytes: its number text, or a word
// of infinity or not-a-number, of which "-Infinity" is the longest.
static_assert(sizeof "-Infinity" - 1 <= common::kNumberTextRoom);

}  // namespace

char* JsonWriter::next_item(std::size_t more) {
  if (after_key_) {
    after_key_ = false;
    return file_.room(more);
  }
  if (counts_.empty()) return file_.room(more);  // the document itself
  const std::size_t indent = 2 * counts_.size();
  char* out = file_.room(1 + kLineEnd.size() + indent + more);
  if (counts_.back()++ > 0) *out++ = ',';
  std::memcpy(out, kLineEnd.data(), kLineEnd.size());
  out += kLineEnd.size();
  std::memset(out, ' ', indent);
  return out + indent;
}

void JsonWriter::begin(char bracket) {
  char* out = next_item(1);
  *out++ = bracket;
  file_.advance_to(out);
  counts_.push_back(0);
}

void JsonWriter::end(char bracket) {
  const bool empty = counts_.back() == 0;
  counts_.pop_back();
  const std::size_t indent = empty ? 0 : 2 * counts_.size();
  char* out = file_.room(kLineEnd.size() + indent + 1);
  if (!empty) {
    std::memcpy(out, kLineEnd.data(), kLineEnd.size());
    out += kLineEnd.size();
    std::memset(out, ' ', indent);
    out += indent;
  }
  *out++ = bracket;
  file_.advance_to(out);
}

void JsonWriter::key(std::string_view key) {
  char* out = next_item(json_string_bound(key.size()) + 2);
  out = write_json_string(out, key);
  *out++ = ':';
  *out++ = ' ';
  file_.advance_to(out);
  after_key_ = true;
}

void JsonWriter::text(std::string_view text) {
  file_.advance_to(write_json_string(next_item(json_string_bound(text.size())), text));
}

void JsonWriter::number(double number) {
  char* out = next_item(common::kNumberTextRoom);
  std::string_view word;
  if (std::isnan(number)) {
    word = "NaN";
  } else if (std::isinf(number)) {
    word = number < 0 ? "-Infinity" : "Infinity";
  } else {
    file_.advance_to(common::write_number_text(out, number));
    return;
  }
  file_.advance_to(common::copy_bytes(out, word));
}

void JsonWriter::absent() {
  char* out = next_item(4);
  std::memcpy(out, "null", 4);
  file_.advance_to(out + 4);
}

}  // namespace exporter
