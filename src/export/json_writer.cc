#include "export/json_writer.h"

#include <cmath>

#include "common/number_text.h"
#include "export/json_escape.h"

namespace exporter {

using common::OutputValue;

void JsonWriter::next_item() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (counts_.empty()) return;  // the document itself
  std::string& out = output_.buffer();
  if (counts_.back()++ > 0) out.push_back(',');
  out.push_back('\n');
  out.append(2 * counts_.size(), ' ');
}

void JsonWriter::begin(char bracket) {
  next_item();
  output_.buffer().push_back(bracket);
  counts_.push_back(0);
}

void JsonWriter::end(char bracket) {
  const bool empty = counts_.back() == 0;
  counts_.pop_back();
  std::string& out = output_.buffer();
  if (!empty) {
    out.push_back('\n');
    out.append(2 * counts_.size(), ' ');
  }
  out.push_back(bracket);
  output_.flush_if_full();
}

void JsonWriter::key(std::string_view key) {
  next_item();
  std::string& out = output_.buffer();
  append_json_string(out, key);
  out.append(": ");
  after_key_ = true;
}

void JsonWriter::map(const OutputValue::Map& members) {
  begin_map();
  for (const auto& [member_key, member_value] : members) {
    key(member_key);
    value(member_value);
  }
  end_map();
}

void JsonWriter::list(const OutputValue::List& items) {
  begin_list();
  for (const auto& item : items) value(item);
  end_list();
}

void JsonWriter::value(const OutputValue& value) {
  if (value.is_map()) {
    map(value.map());
  } else if (value.is_list()) {
    list(value.list());
  } else {
    next_item();
    scalar(value);
  }
}

void JsonWriter::scalar(const OutputValue& value) {
  std::string& out = output_.buffer();
  if (value.is_text()) {
    append_json_string(out, value.text());
  } else if (value.is_number()) {
    const double number = value.number();
    if (std::isnan(number)) {
      out.append("NaN");
    } else if (std::isinf(number)) {
      out.append(number < 0 ? "-Infinity" : "Infinity");
    } else {
      common::append_number_text(out, number);
    }
  } else {
    out.append("null");
  }
}

}  // namespace exporter
