#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/tag_reader.h"

namespace reader {
namespace {

// "name=value | name=value", with line feeds made visible.
template <class Tags>
std::string show(Tags tags) {
  std::string out;
  for (Tag tag; tags.next(tag);) {
    if (!out.empty()) out += " | ";
    out += std::string(tag.name) + "=";
    for (char c : tag.value) {
      if (c == '\n') {
        out += "\\n";
      } else {
        out += c;
      }
    }
  }
  return out;
}

TEST(TagReaderTest, CutsABlockIntoTags) {
  const struct {
    std::string block, expected;
  } cases[] = {
      {":20:X\n:25:/PL1\n:28C:1/1", "20=X | 25=/PL1 | 28C=1/1"},
      {":20:", "20="},
      {":86:a:b: c:", "86=a:b: c:"},
      {":28:\n:60F:x", "28= | 60F=x"},
      // Continuation lines, empty ones included, keep every space.
      {":86:line1\nline2\n\nline4", "86=line1\\nline2\\n\\nline4"},
      {":25:A\n\n:28C:1", "25=A\\n | 28C=1"},
      {":20:X\n", "20=X\\n"},
      {":20:  X  \n  cont  ", "20=  X  \\n  cont  "},
      {":20:X\n-}", "20=X\\n-}"},
      // Lines before the first tag line are dropped.
      {"{1:F01}\nheader\n:20:X", "20=X"},
      {"no tags at all\n", ""},
      {"", ""},
      // No tag lines: they continue the tag before them.
      {":20:X\n:AB:x\n:28c:y\n:123:z\n :20:w\n::v\n:2:u\n:28CX:t",
       "20=X\\n:AB:x\\n:28c:y\\n:123:z\\n :20:w\\n::v\\n:2:u\\n:28CX:t"},
      {":AB:x\n:20:X", "20=X"},
      // Tag names in digits of another script are tag lines too.
      {":\uFF12\uFF15:X\n:2\u0665A:Y", "\uFF12\uFF15=X | 2\u0665A=Y"},
      // A byte-order mark makes the first line no tag line.
      {"\uFEFF:20:X\n:25:A", "25=A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, show(_extract_tags(c.block))) << c.block;
    // A reader that finds each line as it reaches it cuts alike.
    EXPECT_EQ(c.expected, show(LineFindingTagReader(c.block))) << c.block;
  }
}

TEST(TagReaderTest, NamesStandInTheBlockWhereTheirTagLinesBegin) {
  // A failure of a tag's value tells its line from where the name stands.
  const std::string block = "head\n:20:X\n:86:a\nb\n:25:e";
  TagReader tags = _extract_tags(block);
  std::vector<std::size_t> colons;
  for (Tag tag; tags.next(tag);) colons.push_back(static_cast<std::size_t>(tag.name.data() - 1 - block.data()));
  EXPECT_EQ((std::vector<std::size_t>{5, 11, 19}), colons);
}

}  // namespace
}  // namespace reader
