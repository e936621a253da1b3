// TagReader: the tags of one statement block, one at a time, in the order
// of their tag lines. MT940Parser::_extract_tags collects them into a
// TagList; _parse_statement reads them as they come, so that a block of
// millions of tags (a file without statement separators) needs no list.
//
// A tag line matches TAG_PATTERN, "^:(\d{2}[A-Z]?):(.*)$": a colon, two
// decimal digits of any script, an optional ASCII capital and a colon at the
// very start of the line. The lines after it up to the next tag line are its
// continuation lines; lines before the first tag line are dropped. Carriage
// returns at the end of each line are removed.
//
// Values view into `content` unless a line before the last one lost
// carriage returns; then the value is built in `arena`. Both must outlive
// the tags.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/text_arena.h"
#include "reader/mt940_parser.h"

namespace reader {

class TagReader {
 public:
  TagReader(std::string_view content, common::TextArena& arena) : content_(content), arena_(arena) {}

  // The next tag; false when there is none left.
  bool next(Tag& tag);

 private:
  Tag close_open_tag();

  std::string_view content_;
  common::TextArena& arena_;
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

}  // namespace reader
