// Cutting one statement block into its tags (_extract_tags).
//
// A tag line matches TAG_PATTERN, "^:(\d{2}[A-Z]?):(.*)$": a colon, two
// decimal digits of any script, an optional ASCII capital and a colon at the
// very start of the line; the tag's name is the digits with the capital, and
// its first value line the rest of the line. The lines after a tag line up
// to the next one are its continuation lines, empty lines included; lines
// before the first tag line are dropped. Carriage returns at the end of each
// line are removed.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/text_store.h"

namespace reader {

// One tag of a statement block: its name ("20", "28C", "61", ...) and its
// value, the first value line followed by each continuation line, joined
// with line feeds and not trimmed.
struct Tag {
  std::string_view name;
  std::string_view value;
  bool operator==(const Tag&) const = default;
};

// The matcher of a tag line, without its line feed.
struct TagLinePattern {
  // On a match sets the tag's name and first value line, views into `line`.
  bool match(std::string_view line, std::string_view& name, std::string_view& value) const;
};
inline constexpr TagLinePattern TAG_PATTERN{};

// The tags of one block, one at a time in the order of their tag lines, so
// that a block of millions of tags needs no list of them.
class TagReader {
 public:
  TagReader(std::string_view content, common::TextStore& texts) : content_(content), texts_(texts) {}

  // The next tag; false when there is none left. A tag's name views into
  // the block; its value too, unless a line before its last one lost
  // carriage returns: then the value is built in `texts`.
  bool next(Tag& tag);

 private:
  Tag close_open_tag();

  std::string_view content_;
  common::TextStore& texts_;
  std::size_t line_begin_ = 0;
  bool lines_done_ = false;

  // The tag whose value is still being collected: its lines stand one
  // after the other, so the value is one stretch of the block.
  bool has_open_ = false;
  std::string_view open_name_;
  const char* value_begin_ = nullptr;
  const char* value_end_ = nullptr;  // end of its last line, without the CRs
  bool last_line_lost_cr_ = false;
  bool needs_copy_ = false;
};

// The tags of the block `content`, which, like `texts`, must outlive them.
inline TagReader _extract_tags(std::string_view content, common::TextStore& texts) { return {content, texts}; }

}  // namespace reader
