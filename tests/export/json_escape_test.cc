#include "export/json_escape.h"

#include <gtest/gtest.h>

#include <string>

namespace exporter {
namespace {

std::string escaped(const std::string& text) {
  std::string out(json_escaped_bound(text.size()), '?');
  out.resize(static_cast<std::size_t>(write_json_escaped(out.data(), text) - out.data()));
  return out;
}

struct EscapeCase {
  std::string text;
  std::string json;
};

TEST(JsonEscapeTest, EscapesOnlyQuoteBackslashAndControlCharacters) {
  const EscapeCase cases[] = {
      {"", R"("")"},
      {"Zapłata za FV 12/2024", "\"Zapłata za FV 12/2024\""},  // "/" and Polish letters stay
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
      {std::string("\0\x01\x0b\x0e\x1b\x1f", 6), R"("\u0000\u0001\u000b\u000e\u001b\u001f")"},
      {" '<&>", R"(" '<&>")"},
      {"\x7f", "\"\x7f\""},                                          // DEL
      {"\xc2\x80\xc2\x9f", "\"\xc2\x80\xc2\x9f\""},                  // U+0080, U+009F
      {"\xe2\x80\xa8\xe2\x80\xa9", "\"\xe2\x80\xa8\xe2\x80\xa9\""},  // U+2028, U+2029
      {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},                  // beyond U+FFFF
      {"PL12\n3456", R"("PL12\n3456")"},
      {"\x1b"
       "ab\x1b",
       R"("\u001bab\u001b")"},
      {"Zapłata za FV\t12/2024 \"pilne\"\n", R"("Zapłata za FV\t12/2024 \"pilne\"\n")"},
      {"0123456\x1b"
       "89abcdef\\",
       R"("0123456\u001b89abcdef\\")"},
  };
  for (const auto& c : cases) {
    std::string quoted = "\"";
    quoted += escaped(c.text);
    quoted += '"';
    EXPECT_EQ(c.json, quoted) << c.text;
  }
}

// Texts of every length up to three chunks, with one byte to escape at
// every place: short texts are looked at whole, long ones in overlapping
// chunks, and no place may be missed.
TEST(JsonEscapeTest, FindsTheByteToEscapeAtEveryPlaceOfTextsOfEveryLength) {
  for (std::size_t length = 1; length <= 48; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      std::string text(length, 'x');
      text[at] = '\x1f';
      std::string expected(length - 1 + 6, 'x');
      expected.replace(at, 6, "\\u001f");
      ASSERT_EQ(expected, escaped(text)) << length << " " << at;
    }
    ASSERT_EQ(std::string(length, 'x'), escaped(std::string(length, 'x')));
  }
}

}  // namespace
}  // namespace exporter
