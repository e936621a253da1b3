#include "reader/tag_reader.h"

#include "common/ascii.h"
#include "common/char_class.h"
#include "common/scan/scan.h"

namespace reader {

bool TagLinePattern::match_other_digits(std::string_view line, std::string_view& name, std::string_view& value) {
  if (line.empty() || line[0] != ':') return false;
  std::size_t pos = 1;
  for (int i = 0; i < 2; ++i) {
    const common::DigitMatch digit = common::match_digit(line, pos);
    if (digit.length == 0) return false;
    pos += digit.length;
  }
  return match_rest(line, pos, name, value);
}

void find_colon_lines(std::string_view content, std::vector<const char*>& starts) {
  starts.clear();
  common::scan::for_each_start_after<'\n'>(content, [&](std::size_t line) {
    if (content[line] == ':') starts.push_back(content.data() + line);
  });
}

TagReader::TagReader(std::string_view content, std::span<const char* const> colon_lines)
    : content_(content), next_line_(colon_lines.data()), end_lines_(colon_lines.data() + colon_lines.size()) {
  first_line_due_ =
      !content.empty() && content.front() == ':' && (colon_lines.empty() || colon_lines.front() != content.data());
}

TagReader::TagReader(std::string_view content) : content_(content) {
  find_colon_lines(content, own_lines_);
  next_line_ = own_lines_.data();
  end_lines_ = own_lines_.data() + own_lines_.size();
}

}  // namespace reader
