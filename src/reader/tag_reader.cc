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

void find_colon_lines(std::string_view content, std::vector<const char*>& starts) {
  starts.clear();
  const char* const data = content.data();
  const std::size_t size = content.size();
  for (std::size_t line = 0; line < size;) {
    if (data[line] == ':') starts.push_back(data + line);
    const void* lf = std::memchr(data + line, '\n', size - line);
    if (!lf) break;
    line = static_cast<std::size_t>(static_cast<const char*>(lf) - data) + 1;
  }
}

TagReader::TagReader(std::string_view content, std::span<const char* const> colon_lines)
    : content_(content), next_line_(colon_lines.data()), end_lines_(colon_lines.data() + colon_lines.size()) {
  first_line_due_ = !content.empty() && content.front() == ':' && (colon_lines.empty() || colon_lines.front() != content.data());
}

TagReader::TagReader(std::string_view content) : content_(content) {
  find_colon_lines(content, own_lines_);
  next_line_ = own_lines_.data();
  end_lines_ = own_lines_.data() + own_lines_.size();
}

bool TagReader::next(Tag& tag) {
  const char* const end = content_.data() + content_.size();
  for (;;) {
    const char* line;
    if (first_line_due_) {
      first_line_due_ = false;
      line = content_.data();
    } else if (next_line_ != end_lines_) {
      line = *next_line_++;
    } else {
      break;
    }
    // The pattern looks at no line feed, so the rest of the block serves as
    // the line.
    std::string_view name, first_value_line;
    if (!TAG_PATTERN.match({line, static_cast<std::size_t>(end - line)}, name, first_value_line)) continue;
    const bool had_open = has_open_;
    // The open tag's value ends at the line feed before this line.
    if (had_open) tag = {open_name_, {value_begin_, static_cast<std::size_t>(line - 1 - value_begin_)}};
    has_open_ = true;
    open_name_ = name;
    value_begin_ = first_value_line.data();
    if (had_open) return true;
  }
  if (!has_open_) return false;
  has_open_ = false;
  tag = {open_name_, {value_begin_, static_cast<std::size_t>(end - value_begin_)}};
  return true;
}

}  // namespace reader
