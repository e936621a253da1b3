#include "reader/statement_blocks.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "reader/tag_reader.h"

namespace reader {
namespace {

// The raw pieces between separators, joined by "|".
std::string pieces(std::string_view text) {
  std::string out;
  std::size_t begin = 0;
  for (;;) {
    const auto separator = find_statement_separator(text, begin);
    out += text.substr(begin, (separator ? separator->begin : text.size()) - begin);
    if (!separator) break;
    out += '|';
    begin = separator->end;
  }
  return out;
}

TEST(StatementSplitterTest, FindsEverySeparator) {
  const struct {
    std::string text, pieces;
  } cases[] = {
      {"A\n-\n_B", "A\n|B"},
      {"A-\n_B", "A|B"},
      {"A__\n_B", "A|B"},
      {"A-_\n_B", "A|B"},
      {"A---\n_B", "A-|B"},  // the last two dashes
      {"A-----\n_B", "A---|B"},
      {"A\n-\n___B", "A\n|__B"},  // one underscore ends it
      {"A-\r\n \n\t_B", "A|B"},   // any white space around the line feed
      {"A-\u2028\n\u00A0_B", "A|B"},
      {"A- \t\n\n\n   _B", "A|B"},
      {"A-\n_-\n_B", "A||B"},
      {"A--\n_\n-\n_B", "A|\n|B"},
      {"A-\n_\n_B", "A|\n_B"},  // no overlap: the underscore is used up
      // No separator.
      {"A-B\n_C", "A-B\n_C"},
      {"A-\n B", "A-\n B"},
      {"A- _B", "A- _B"},                // no line feed
      {"A-\u2028_B", "A-\u2028_B"},      // U+2028 is white space but no line feed
      {"A-\n\u200B_B", "A-\n\u200B_B"},  // U+200B is no white space
      {"A-\n", "A-\n"},
      {"-", "-"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.pieces, pieces(c.text)) << c.text;
}

TEST(StatementSplitterTest, CleansUpEachPiece) {
  const struct {
    std::string piece, cleaned;
  } cases[] = {
      {"  \n ", ""},
      {":20:X", ":20:X"},
      {"_ \n:20:X", ":20:X"},
      {"__:20:X", "_:20:X"},  // only one underscore goes
      {"\t_\t:20:X \n--\n", ":20:X"},
      {":20:X\n-", ":20:X"},
      {":20:X -_-", ":20:X"},
      {":20:X- _ -", ":20:X- _"},  // only the last run
      {":20:X\n-}", ":20:X\n-}"},
      {"_", ""},
      {"-", ""},
      {"_-", ""},
      {"\u3000_\u00A0:20:X\u2029-", ":20:X"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.cleaned, clean_up_piece(c.piece)) << c.piece;
}

TEST(StatementSplitterTest, CutsAPieceIntoOnePartPerStatement) {
  const struct {
    std::string piece, parts;  // parts joined by "|"
  } cases[] = {
      {":20:A\n:25:X", ":20:A\n:25:X"},
      {"H\n:20:A\n:25:X\n-\n \n:20:B\n-", "H\n:20:A\n:25:X|:20:B\n-"},  // the last part stays as it is
      {":20:A -_\n:20:B", ":20:A|:20:B"},
      {":20:A\n-}\n{5:}\n{1:}{4:\n:20:B\n-}\nrest", ":20:A|:20:B"},
      {"{4:\n-}\n:20:A", "{4:|:20:A"},
      {":20:A\n:62F:x\n-\n-}{5:}", ":20:A\n:62F:x"},
      {":20:A :20:B\n :20:C\n-}x", ":20:A :20:B\n :20:C"},  // only at the start of a line
      // A ":20:" line that cuts drops the lines from the first "-" line
      // after the last tag line; a "-" line before a tag line stays.
      {":20:A\n:62F:x\n-\nH1\n-\nH2\n:20:B", ":20:A\n:62F:x|:20:B"},
      {":20:A\n:86:x\n-\n:62F:y\n - \nH\n:20:B", ":20:A\n:86:x\n-\n:62F:y|:20:B"},
      {":20:A\n:86:x\n-x\n--\nH\n:20:B\n-\nH", ":20:A\n:86:x\n-x\n--\nH|:20:B\n-\nH"},
      {"H\n-\n:20:A\n-\n\n:20:B", "H\n-\n:20:A|:20:B"},
      {":20:A\n:\uFF12\uFF10:x\n-\n:20:B", ":20:A\n:\uFF12\uFF10:x|:20:B"},  // a tag named in other digits
      {"", ""},
  };
  // Each part comes with the lines of it that begin with a colon, the
  // lines its tags are read from.
  struct Check final : StatementPartSink {
    void take(std::string_view part, std::span<const char* const> colon_lines) override {
      if (parts > 0) joined += '|';
      ++parts;
      joined += part;
      find_colon_lines(part, expected);
      EXPECT_EQ(expected, std::vector<const char*>(colon_lines.begin(), colon_lines.end())) << part;
    }
    std::string joined;
    std::size_t parts = 0;
    std::vector<const char*> expected;
  };
  std::vector<const char*> colon_lines;
  for (const auto& c : cases) {
    Check check;
    split_statement_parts(c.piece, colon_lines, check);
    EXPECT_EQ(c.parts, check.joined) << c.piece;
  }
}

}  // namespace
}  // namespace reader
