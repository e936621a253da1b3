#include "common/byte_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace common {
namespace {

using namespace std::string_literals;

// One scan of the every-byte table: where it must stop, by a plain rule
// (`stops_at`, whether a stop begins at text[i]); the marks, texts that
// begin a stop, set at every place of every filler text; and the fillers,
// repeated to fill texts of 0 to 40 bytes that hold no stop.
struct EveryByteCase {
  const char* scan;
  std::size_t (*find)(std::string_view text, std::size_t from);
  bool (*stops_at)(std::string_view text, std::size_t i);
  std::vector<std::string> marks;
  std::vector<std::string> fillers;
};

unsigned char byte_at(std::string_view text, std::size_t i) { return static_cast<unsigned char>(text[i]); }

// The first place at or after `from` where the rule stops, or text.size().
std::size_t first_stop(const EveryByteCase& c, std::string_view text, std::size_t from) {
  while (from < text.size() && !c.stops_at(text, from)) ++from;
  return from;
}

// The scans must never miss a stop: every mark at every place of a text,
// among fillers close to the limits, in the sixteen-byte chunks and in the
// padded tail after them, is found where it stands, and a scan from the
// byte after it finds the next stop. Texts of up to 40 bytes, scanned from
// their start, put each place into the first chunk, the second one and the
// tail; a pair at 15 straddles the end of the first chunk, and a filler
// that ends in a pair byte puts a lone one last, before the padding.
TEST(ByteScanTest, FindsEveryStopAtEveryPlace) {
  const EveryByteCase cases[] = {
      {"find_first_of<0x20, 0xEF, '&'>",
       [](std::string_view text, std::size_t from) { return byte_scan::find_first_of<0x20, 0xEF, '&'>(text, from); },
       [](std::string_view text, std::size_t i) {
         return byte_at(text, i) < 0x20 || byte_at(text, i) == 0xEF || text[i] == '&';
       },
       {"\x00"s, "\x01", "\x0A", "\x1B", "\x1F", "\xEF", "&"},
       {"\x20", "\x21", "\x25", "\x27", "\x7F", "\x80", "\xA0", "\xEE", "\xF0", "\xFF"}},
      {"find_first<0, 0x80, '\\r'>",
       [](std::string_view text, std::size_t from) { return byte_scan::find_first<0, 0x80, '\r'>(text, from); },
       [](std::string_view text, std::size_t i) { return byte_at(text, i) >= 0x80 || text[i] == '\r'; },
       {"\x80", "\xC3", "\xFF", "\r"},
       {"a", "\x7F", "a\x7F", "\x00"s, "\n\x0C\x0E"}},
      {"find_first_except<0x20, 0xEF, '\\t', '\\n', '\\r'>",
       [](std::string_view text, std::size_t from) {
         return byte_scan::find_first_except<0x20, 0xEF, '\t', '\n', '\r'>(text, from);
       },
       [](std::string_view text, std::size_t i) {
         const unsigned char b = byte_at(text, i);
         return (b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0xEF;
       },
       {"\x00"s, "\x0B", "\x1B", "\x1F", "\xEF"},
       {"\t\n\n", "\r", " ", "\x7F", "\xEE", "\xF0"}},
      {"find_first_or_pair<0x20, ' ', 0xC2, 0xE1, 0xE2, 0xE3>",
       [](std::string_view text, std::size_t from) {
         return byte_scan::find_first_or_pair<0x20, ' ', 0xC2, 0xE1, 0xE2, 0xE3>(text, from);
       },
       [](std::string_view text, std::size_t i) {
         const unsigned char b = byte_at(text, i);
         const bool pair = b == ' ' && i + 1 < text.size() && text[i + 1] == ' ';
         return pair || b < 0x20 || b == 0xC2 || (b >= 0xE1 && b <= 0xE3);
       },
       {"\x00"s, "\t", "\x1F", "\xC2", "\xE1", "\xE3", "  "},
       {"a", "!", "\x7F", "\xC3", "\xE0", "\xE4", "\xFF", " a", "a ", " \xFF", "\xA0 "}},
  };
  for (const EveryByteCase& c : cases) {
    for (const std::string& filler : c.fillers) {
      for (std::size_t size = 0; size <= 40; ++size) {
        std::string text;
        for (std::size_t i = 0; i < size; ++i) text += filler[i % filler.size()];
        ASSERT_EQ(size, first_stop(c, text, 0)) << c.scan << ": the filler holds a stop";
        EXPECT_EQ(size, c.find(text, 0)) << c.scan << " " << testing::PrintToString(text);
        for (const std::string& mark : c.marks) {
          for (std::size_t place = 0; place + mark.size() <= size; ++place) {
            std::string marked = text;
            marked.replace(place, mark.size(), mark);
            const auto where = [&] { return c.scan + (" in " + testing::PrintToString(marked)); };
            EXPECT_EQ(place, c.find(marked, place)) << where();
            EXPECT_EQ(first_stop(c, marked, 0), c.find(marked, 0)) << where();
            if (place > 0) {
              EXPECT_EQ(first_stop(c, marked, place - 1), c.find(marked, place - 1)) << where();
            }
            EXPECT_EQ(first_stop(c, marked, place + 1), c.find(marked, place + 1)) << where();
          }
        }
      }
    }
  }
}

TEST(ByteScanTest, WithoutALowerLimitOnlyTheNamedBytesCount) {
  const std::string text = std::string(20, '\x01') + "x&" + std::string(20, 'y');
  EXPECT_EQ(21u, (byte_scan::find_first_of<0, '&'>(text, 0)));
  EXPECT_EQ(text.size(), (byte_scan::find_first_of<0, '"'>(text, 0)));
}

// The starts of lines: 0 and every place after a line feed but the end,
// for line feeds at every place of texts of up to 80 bytes (two looks of
// 32 bytes and a tail), alone, in runs and with another one.
TEST(ByteScanTest, VisitsEveryLineStart) {
  for (std::size_t size = 0; size <= 80; ++size) {
    for (std::size_t place = 0; place < size; ++place) {
      for (std::size_t run = 1; run <= 2 && place + run <= size; ++run) {
        std::string text(size, 'x');
        text.replace(place, run, run, '\n');
        text[(place * 7) % size] = '\n';  // another one, before or after
        std::vector<std::size_t> expected, seen;
        for (std::size_t i = 0; i < size; ++i) {
          if (i == 0 || text[i - 1] == '\n') expected.push_back(i);
        }
        byte_scan::for_each_start_after<'\n'>(text, [&](std::size_t start) { seen.push_back(start); });
        EXPECT_EQ(expected, seen) << size << " " << place << " " << run;
      }
    }
  }
  std::vector<std::size_t> seen;
  byte_scan::for_each_start_after<'\n'>("", [&](std::size_t start) { seen.push_back(start); });
  EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace common
