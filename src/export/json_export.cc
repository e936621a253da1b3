#include "export/json_export.h"

#include <cmath>

#include "common/number_text.h"
#include "export/chunked_output.h"
#include "export/json_escape.h"

namespace exporter {
namespace {

using common::OutputValue;

void append_number(std::string& out, double number) {
  if (std::isnan(number)) {
    out.append("NaN");
  } else if (std::isinf(number)) {
    out.append(number < 0 ? "-Infinity" : "Infinity");
  } else {
    common::append_number_text(out, number);
  }
}

void write_value(const OutputValue& value, std::size_t depth, ChunkedOutput& output);

void write_list(const OutputValue::List& items, std::size_t depth, ChunkedOutput& output) {
  std::string& out = output.buffer();
  if (items.empty()) {
    out.append("[]");
    return;
  }
  out.push_back('[');
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out.push_back(',');
    out.push_back('\n');
    out.append(2 * (depth + 1), ' ');
    write_value(items[i], depth + 1, output);
    output.flush_if_full();
  }
  out.push_back('\n');
  out.append(2 * depth, ' ');
  out.push_back(']');
}

// Writes `value`, which begins where the caller left the buffer, at `depth`
// (the top-level array is depth 0).
void write_value(const OutputValue& value, std::size_t depth, ChunkedOutput& output) {
  std::string& out = output.buffer();
  if (value.is_text()) {
    append_json_string(out, value.text());
  } else if (value.is_number()) {
    append_number(out, value.number());
  } else if (value.is_absent()) {
    out.append("null");
  } else if (value.is_list()) {
    write_list(value.list(), depth, output);
  } else {
    const auto& members = value.map();
    if (members.empty()) {
      out.append("{}");
      return;
    }
    out.push_back('{');
    for (std::size_t i = 0; i < members.size(); ++i) {
      if (i > 0) out.push_back(',');
      out.push_back('\n');
      out.append(2 * (depth + 1), ' ');
      append_json_string(out, members[i].first);
      out.append(": ");
      write_value(members[i].second, depth + 1, output);
      output.flush_if_full();
    }
    out.push_back('\n');
    out.append(2 * depth, ' ');
    out.push_back('}');
  }
}

}  // namespace

void export_to_json(const std::vector<common::OutputValue>& data, const std::string& filepath) {
  // The file is opened (and an existing one emptied) before anything is
  // produced; text mode turns each LF into the platform's line end.
  ChunkedOutput output(filepath, common::OutputFile::Mode::text);
  write_list(data, 0, output);
  output.finish();
}

}  // namespace exporter
