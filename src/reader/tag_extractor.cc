// MT940Parser::_extract_tags: cutting one statement block into its tags.
#include <cstring>

#include "common/char_class.h"
#include "reader/mt940_parser.h"

namespace reader {
namespace {

struct TagLine {
  std::string_view name;
  std::string_view value;
};

// TAG_PATTERN, "^:(\d{2}[A-Z]?):(.*)$", on one line without its line feed:
// a colon, two decimal digits of any script, an optional ASCII capital, a
// colon, and the rest of the line as the first value line.
bool match_tag_line(std::string_view line, TagLine& tag) {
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
  tag.name = line.substr(1, pos - 1);
  tag.value = line.substr(pos + 1);
  return true;
}

// A tag whose value is still being collected. Its lines stand one after
// the other in the block, so the value is one stretch of it, unless a line
// before the last lost carriage returns at its end; then the value is
// rebuilt without them.
struct OpenTag {
  std::string_view name;
  const char* begin = nullptr;       // first value line
  const char* end = nullptr;         // end of the last line, its CRs left out
  bool last_line_lost_cr = false;
  bool needs_copy = false;
};

std::string_view copy_without_line_end_crs(const char* begin, const char* end, common::TextArena& arena) {
  // The copy is at most as long as the stretch; the few bytes of the
  // dropped CRs stay unused.
  char* out = arena.allocate(static_cast<std::size_t>(end - begin));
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

TagList MT940Parser::_extract_tags(std::string_view content, common::TextArena& arena) const {
  TagList tags;
  OpenTag open;
  bool has_open = false;
  auto close = [&] {
    const std::string_view value =
        open.needs_copy ? copy_without_line_end_crs(open.begin, open.end, arena)
                        : std::string_view(open.begin, static_cast<std::size_t>(open.end - open.begin));
    tags.push_back(Tag{open.name, value});
  };

  const char* const data = content.data();
  const std::size_t size = content.size();
  std::size_t line_begin = 0;
  for (;;) {
    const void* lf = size > line_begin ? std::memchr(data + line_begin, '\n', size - line_begin) : nullptr;
    const std::size_t line_end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data) : size;
    std::size_t kept_end = line_end;
    while (kept_end > line_begin && data[kept_end - 1] == '\r') --kept_end;
    const std::string_view line(data + line_begin, kept_end - line_begin);

    TagLine tag_line;
    if (match_tag_line(line, tag_line)) {
      if (has_open) close();
      open = OpenTag{tag_line.name, tag_line.value.data(), data + kept_end, kept_end != line_end, false};
      has_open = true;
    } else if (has_open) {
      // A continuation line, empty lines included; lines before the first
      // tag line are dropped.
      if (open.last_line_lost_cr) open.needs_copy = true;
      open.end = data + kept_end;
      open.last_line_lost_cr = kept_end != line_end;
    }
    if (!lf) break;
    line_begin = line_end + 1;
  }
  if (has_open) close();
  return tags;
}

}  // namespace reader
