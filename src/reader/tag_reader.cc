#include "reader/tag_reader.h"

#include <cstring>

#include "common/ascii.h"
#include "common/char_class.h"

namespace reader {
namespace {

std::string_view copy_without_line_end_crs(const char* begin, const char* end, common::TextStore& texts) {
  // The copy is at most as long as the stretch; the few bytes of the
  // dropped CRs stay unused.
  char* out = texts.allocate(static_cast<std::size_t>(end - begin));
  char* next = out;
  const char* line = begin;
  for (;;) {
    const char* lf = static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
    const char* line_end = lf ? lf : end;
    const char* kept_end = line_end;
    while (kept_end > line && kept_end[-1] == '\r') --kept_end;
    std::memcpy(next, line, static_cast<std::size_t>(kept_end - line));
    next += kept_end - line;
    if (!lf) break;
    *next++ = '\n';
    line = lf + 1;
  }
  return {out, static_cast<std::size_t>(next - out)};
}

}  // namespace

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

Tag TagReader::close_open_tag() {
  has_open_ = false;
  const std::string_view value =
      needs_copy_ ? copy_without_line_end_crs(value_begin_, value_end_, texts_)
                  : std::string_view(value_begin_, static_cast<std::size_t>(value_end_ - value_begin_));
  return Tag{open_name_, value};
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
    std::size_t kept_end = line_end;
    while (kept_end > begin && data[kept_end - 1] == '\r') --kept_end;
    const std::string_view line(data + begin, kept_end - begin);

    std::string_view name, first_value_line;
    if (TAG_PATTERN.match(line, name, first_value_line)) {
      const bool had_open = has_open_;
      if (had_open) tag = close_open_tag();
      has_open_ = true;
      open_name_ = name;
      value_begin_ = first_value_line.data();
      value_end_ = data + kept_end;
      last_line_lost_cr_ = kept_end != line_end;
      needs_copy_ = false;
      if (had_open) return true;
    } else if (has_open_) {
      // A continuation line, empty lines included. Lines before the first
      // tag line are dropped.
      if (last_line_lost_cr_) needs_copy_ = true;
      value_end_ = data + kept_end;
      last_line_lost_cr_ = kept_end != line_end;
    }
  }
  if (!has_open_) return false;
  tag = close_open_tag();
  return true;
}

}  // namespace reader
