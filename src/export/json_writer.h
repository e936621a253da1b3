// JsonWriter: lays out a JSON document piece by piece in the layout of the
// import file: two spaces per level, one member or item per line, "key":
// value, "[]" and "{}" for empty containers on the line where they begin, no
// final line break. Used both for whole trees and for streamed statements,
// so both give the same bytes.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "common/output_value.h"
#include "export/chunked_output.h"

namespace exporter {

class JsonWriter {
 public:
  explicit JsonWriter(ChunkedOutput& output) : output_(output) {}

  void begin_list() { begin('['); }
  void end_list() { end(']'); }
  void begin_map() { begin('{'); }
  void end_map() { end('}'); }

  // The key of the next member of the open map; its value follows.
  void key(std::string_view key);

  // A whole value: an item of the open list, the value after key(), or the
  // document itself.
  void value(const common::OutputValue& value);
  void map(const common::OutputValue::Map& members);
  void list(const common::OutputValue::List& items);

 private:
  void begin(char bracket);
  void end(char bracket);
  // Starts the next item of the open container on its own line, unless a
  // key has just been written.
  void next_item();
  void scalar(const common::OutputValue& value);

  ChunkedOutput& output_;
  std::vector<std::size_t> counts_;  // items written so far, per open container
  bool after_key_ = false;
};

}  // namespace exporter
