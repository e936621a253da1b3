// Cutting one statement block into its tags (_extract_tags).
//
// A tag line matches TAG_PATTERN, "^:(\d{2}[A-Z]?):(.*)$": a colon, two
// decimal digits of any script, an optional ASCII capital and a colon at the
// very start of the line; the tag's name is the digits with the capital, and
// its first value line the rest of the line. The lines after a tag line up
// to the next one are its continuation lines, empty lines included; lines
// before the first tag line are dropped. Lines end with a line feed (the
// decoder has made every line end one).
#pragma once

#include <cstddef>
#include <string_view>

namespace reader {

// One tag of a statement block: its name ("20", "28C", "61", ...) and its
// value, the first value line followed by each continuation line, joined
// with line feeds and not trimmed. Both view into the block.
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
// that a block of millions of tags needs no list of them. Since a tag's
// lines stand one after the other, its value is one stretch of the block.
class TagReader {
 public:
  explicit TagReader(std::string_view content) : content_(content) {}

  // The next tag; false when there is none left.
  bool next(Tag& tag);

 private:
  Tag open_tag() const { return {open_name_, {value_begin_, static_cast<std::size_t>(value_end_ - value_begin_)}}; }

  std::string_view content_;
  std::size_t line_begin_ = 0;
  bool lines_done_ = false;

  // The tag whose value is still being collected.
  bool has_open_ = false;
  std::string_view open_name_;
  const char* value_begin_ = nullptr;
  const char* value_end_ = nullptr;  // the end of its last line so far
};

// The tags of the block `content`, which must outlive them.
inline TagReader _extract_tags(std::string_view content) { return TagReader(content); }

}  // namespace reader
