/*
 * Supplies the colon lines that next_tag tests as tag lines, either listed before reading starts
 * or searched for one at a time.
 */
#include "reader/tag_reader.h"

#include <cstring>

#include "common/scan/lines.h"

namespace reader {

void find_colon_lines(std::string_view content, std::vector<const char*>& starts) {
  starts.clear();
  // A tag line may begin only where a line begins with a colon.
  common::scan::for_each_line_beginning_with(content, ':', ':',
                                             [&](std::size_t line) { starts.push_back(content.data() + line); });
}

TagReader::TagReader(std::string_view content, std::span<const char* const> colon_lines)
    : content_(content), next_line_(colon_lines.data()), end_lines_(colon_lines.data() + colon_lines.size()) {
  // A block may begin with a colon that the given list lacks; it is then handed out first, and the
  // front() test keeps it from coming twice.
  first_line_due_ = may_be_tag_line(content) && (colon_lines.empty() || colon_lines.front() != content.data());
}

TagReader::TagReader(std::string_view content) : content_(content) {
  find_colon_lines(content, own_lines_);
  // These point into the vector's heap storage, which a move hands over intact; a copy's would
  // still point into the old reader.
  next_line_ = own_lines_.data();
  end_lines_ = own_lines_.data() + own_lines_.size();
}

LineFindingTagReader::LineFindingTagReader(std::string_view content)
    : TagReader(content, may_be_tag_line(content)), looking_at_(content.data()) {}

bool LineFindingTagReader::find_next_line(const char*& line) {
  const char* const end = content_.data() + content_.size();
  while (looking_at_ != end) {
    const auto* lf =
        static_cast<const char*>(std::memchr(looking_at_, '\n', static_cast<std::size_t>(end - looking_at_)));
    // In ":20:A\nB\n:61:C" this stops at 6, then at 8, which is returned; the next call searches
    // on from there.
    looking_at_ = lf == nullptr ? end : lf + 1;
    if (lf != nullptr && looking_at_ != end && *looking_at_ == ':') {
      line = looking_at_;
      return true;
    }
  }
  return false;
}

}  // namespace reader
