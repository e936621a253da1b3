#include "reader/tag_reader.h"

#include <cstring>

#include "common/ascii.h"
#include "common/char_class.h"

namespace reader {

bool TagLinePattern::match(std::string_view line, std::string_view& name, std::string_view& value) const {
  if (line.empty() || line[0] != ':') return false;
  std::size_t pos = 1;
  for (int i = 0; i < 2; ++i) {
    const common::DigitMatch digit = common::match_digit(line, pos);
    if (digit.length == 0) return false;
    pos += digit.length;
  }
  // "[A-Z]?" then ":": a capital not followed by the colon cannot be left
  // out either, since the colon would then have to be that capital.
  if (pos < line.size() && common::is_ascii_upper(line[pos])) ++pos;
  if (pos >= line.size() || line[pos] != ':') return false;
  name = line.substr(1, pos - 1);
  value = line.substr(pos + 1);
  return true;
}

bool TagReader::next(Tag& tag) {
  const char* const data = content_.data();
  const std::size_t size = content_.size();
  while (!lines_done_) {
    const std::size_t begin = line_begin_;
    const void* lf = size > begin ? std::memchr(data + begin, '\n', size - begin) : nullptr;
    const std::size_t line_end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : size;
    if (lf) {
      line_begin_ = line_end + 1;
    } else {
      lines_done_ = true;  // a text with n line feeds has n + 1 lines
    }
    const std::string_view line(data + begin, line_end - begin);

    std::string_view name, first_value_line;
    if (TAG_PATTERN.match(line, name, first_value_line)) {
      const bool had_open = has_open_;
      if (had_open) tag = open_tag();
      has_open_ = true;
      open_name_ = name;
      value_begin_ = first_value_line.data();
      value_end_ = data + line_end;
      if (had_open) return true;
    } else if (has_open_) {
      // A continuation line, empty lines included. Lines before the first
      // tag line are dropped.
      value_end_ = data + line_end;
    }
  }
  if (!has_open_) return false;
  has_open_ = false;
  tag = open_tag();
  return true;
}

}  // namespace reader
