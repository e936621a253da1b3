#include "export/json_writer.h"

#include <cmath>

#include "common/number_text.h"
#include "export/json_escape.h"

namespace exporter {
namespace {

#ifdef _WIN32
constexpr std::string_view kLineEnd = "\r\n";
#else
constexpr std::string_view kLineEnd = "\n";
#endif

}  // namespace

void JsonWriter::line_break(std::size_t depth) {
  std::string& out = file_.buffer();
  out.append(kLineEnd);
  out.append(2 * depth, ' ');
}

void JsonWriter::next_item() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (counts_.empty()) return;  // the document itself
  if (counts_.back()++ > 0) file_.buffer().push_back(',');
  line_break(counts_.size());
}

void JsonWriter::begin(char bracket) {
  next_item();
  file_.buffer().push_back(bracket);
  counts_.push_back(0);
}

void JsonWriter::end(char bracket) {
  const bool empty = counts_.back() == 0;
  counts_.pop_back();
  if (!empty) line_break(counts_.size());
  file_.buffer().push_back(bracket);
  file_.flush_if_full();
}

void JsonWriter::key(std::string_view key) {
  next_item();
  std::string& out = file_.buffer();
  append_json_string(out, key);
  out.append(": ");
  after_key_ = true;
}

void JsonWriter::text(std::string_view text) {
  next_item();
  append_json_string(file_.buffer(), text);
}

void JsonWriter::number(double number) {
  next_item();
  std::string& out = file_.buffer();
  if (std::isnan(number)) {
    out.append("NaN");
  } else if (std::isinf(number)) {
    out.append(number < 0 ? "-Infinity" : "Infinity");
  } else {
    common::append_number_text(out, number);
  }
}

void JsonWriter::absent() {
  next_item();
  file_.buffer().append("null");
}

}  // namespace exporter
