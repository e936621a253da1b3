// Cutting one statement block into its tags (_extract_tags).
//
// A tag begins at a tag line (TAG_PATTERN, statement_lines.h); the tag's
// name is the digits with the capital, and its first value line the rest of
// the line. The lines after a tag line up to the next one are its
// continuation lines, empty lines included; lines before the first tag line
// are dropped. Lines end with a line feed (the decoder has made every line
// end one).
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "reader/statement_lines.h"

namespace reader {

// One tag of a statement block: its name ("20", "28C", "61", ...) and its
// value, the first value line followed by each continuation line, joined
// with line feeds and not trimmed. Both view into the block.
struct Tag {
  std::string_view name;
  std::string_view value;
  bool operator==(const Tag&) const = default;
};

// The starts of the lines of `content` whose first byte is a colon, where
// its tag lines can begin, in order; `starts` is cleared first.
void find_colon_lines(std::string_view content, std::vector<const char*>& starts);

// The tags of one block, one at a time in the order of their tag lines, so
// that a block of millions of tags needs no list of them. Since a tag's
// lines stand one after the other, its value is one stretch of the block,
// up to the line feed before the next tag line: only the lines that begin
// with a colon need to be looked at.
class TagReader {
 public:
  // `colon_lines` are the starts of the block's lines that begin with a
  // colon (find_colon_lines); they must outlive the reader.
  TagReader(std::string_view content, std::span<const char* const> colon_lines);
  // Finds the lines that begin with a colon itself.
  explicit TagReader(std::string_view content);
  TagReader(TagReader&&) = default;
  TagReader(const TagReader&) = delete;
  TagReader& operator=(const TagReader&) = delete;

  // The next tag; false when there is none left.
  bool next(Tag& tag) {
    return next_tag(tag, [this](const char*& line) {
      if (next_line_ == end_lines_) return false;
      line = *next_line_++;
      return true;
    });
  }

 protected:
  // A reader that gives its lines itself, the first one included when
  // `first_line_due`.
  TagReader(std::string_view content, bool first_line_due) : content_(content), first_line_due_(first_line_due) {}

  // The next tag, of the lines that begin with a colon that
  // `next_line(line)` gives after the first one.
  template <class NextLine>
  bool next_tag(Tag& tag, NextLine next_line) {
    const char* const end = content_.data() + content_.size();
    for (;;) {
      const char* line;
      if (first_line_due_) {
        first_line_due_ = false;
        line = content_.data();
      } else if (!next_line(line)) {
        break;
      }
      // The pattern looks at no line feed, so the rest of the block serves
      // as the line.
      std::string_view name, first_value_line;
      if (!TAG_PATTERN.match({line, static_cast<std::size_t>(end - line)}, name, first_value_line)) continue;
      if (has_open_) {
        // The open tag's value ends at the line feed before this line.
        tag = {open_name_, {value_begin_, static_cast<std::size_t>(line - 1 - value_begin_)}};
        open_name_ = name;
        value_begin_ = first_value_line.data();
        return true;
      }
      has_open_ = true;
      open_name_ = name;
      value_begin_ = first_value_line.data();
    }
    if (!has_open_) return false;
    has_open_ = false;
    tag = {open_name_, {value_begin_, static_cast<std::size_t>(end - value_begin_)}};
    return true;
  }

  std::string_view content_;

 private:
  std::vector<const char*> own_lines_;  // when the reader found them itself
  const char* const* next_line_ = nullptr;
  const char* const* end_lines_ = nullptr;
  bool first_line_due_ = false;  // the block begins with a colon that is not among the lines given

  // The tag whose value is still being collected: it runs up to the next
  // tag line or the end of the block.
  bool has_open_ = false;
  std::string_view open_name_;
  const char* value_begin_ = nullptr;
};

// A TagReader that finds each line that begins with a colon as it reaches
// it, so that reading the first tags of a long stretch takes neither the
// time nor the memory of a list of all its lines.
class LineFindingTagReader : public TagReader {
 public:
  explicit LineFindingTagReader(std::string_view content);

  bool next(Tag& tag) {
    return next_tag(tag, [this](const char*& line) { return find_next_line(line); });
  }

 private:
  bool find_next_line(const char*& line);

  const char* looking_at_;  // where the search for the next line goes on
};

// The tags of the block `content`, which must outlive them.
inline TagReader _extract_tags(std::string_view content) { return TagReader(content); }

}  // namespace reader
