// MT940Parser::_extract_tags: cutting one statement block into its tags.
#include <cstring>

#include "reader/mt940_parser.h"
#include "reader/tag_reader.h"

namespace reader {
namespace {

// Lines that begin with a colon: at least as many as the tag lines.
std::size_t count_colon_lines(std::string_view content) {
  std::size_t count = !content.empty() && content[0] == ':';
  const char* const end = content.data() + content.size();
  for (const char* lf = content.data(); lf != end;) {
    lf = static_cast<const char*>(std::memchr(lf, '\n', static_cast<std::size_t>(end - lf)));
    if (!lf) break;
    ++lf;
    count += lf != end && *lf == ':';
  }
  return count;
}

}  // namespace

TagList MT940Parser::_extract_tags(std::string_view content, common::TextArena& arena) const {
  TagList tags;
  tags.reserve(count_colon_lines(content));
  TagReader reader(content, arena);
  Tag tag;
  while (reader.next(tag)) tags.push_back(tag);
  return tags;
}

}  // namespace reader
