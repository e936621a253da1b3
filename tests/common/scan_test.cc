// The scanning room, on each of its implementations (scan_implementations.h):
// every class against its rule for every byte at every place, and the scans
// against plain loops at every place of texts around the looks' edges.
#include "common/scan/scan.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "scan_implementations.h"

namespace common::scan {
namespace {

using namespace std::string_literals;

template <class Chunk>
class ScanTest : public testing::Test {};
TYPED_TEST_SUITE(ScanTest, Implementations, ImplementationName);

// Every class of the program, and the bounds of the simple ones.
template <class Chunk, class Class>
void expect_class_matches_rule(const char* name) {
  for (int b = 0; b < 256; ++b) {
    for (std::size_t place = 0; place < 32; ++place) {
      char bytes[32];
      for (std::size_t i = 0; i < 32; ++i) bytes[i] = static_cast<char>((b + 97 * (i + 1)) % 256);
      bytes[place] = static_cast<char>(b);
      unsigned expected = 0;
      for (std::size_t i = 0; i < 32; ++i) {
        if (Class::has(static_cast<unsigned char>(bytes[i]))) expected |= 1u << i;
      }
      ASSERT_EQ(expected, (mask32<Class, Chunk>(bytes))) << name << ": byte " << b << " at " << place;
      ASSERT_EQ(expected & 0xFFFF, (mask16<Class, Chunk>(bytes))) << name << ": byte " << b << " at " << place;
    }
  }
}

TYPED_TEST(ScanTest, EveryClassMatchesItsRuleForEveryByteAtEveryPlace) {
  using C = TypeParam;
  expect_class_matches_rule<C, Below<0>>("Below<0>");
  expect_class_matches_rule<C, Below<1>>("Below<1>");
  expect_class_matches_rule<C, Below<0x20>>("Below<0x20>");
  expect_class_matches_rule<C, Below<0x80>>("Below<0x80>");
  expect_class_matches_rule<C, Below<0xFF>>("Below<0xFF>");
  expect_class_matches_rule<C, AtLeast<0>>("AtLeast<0>");
  expect_class_matches_rule<C, AtLeast<1>>("AtLeast<1>");
  expect_class_matches_rule<C, AtLeast<0x80>>("AtLeast<0x80>");
  expect_class_matches_rule<C, AtLeast<0xFF>>("AtLeast<0xFF>");
  expect_class_matches_rule<C, AnyOf<>>("AnyOf<>");
  expect_class_matches_rule<C, AnyOf<0, '\n', 0x7F, 0x80, 0xFF>>("AnyOf<0, LF, 7F, 80, FF>");
  expect_class_matches_rule<C, High>("High");
  expect_class_matches_rule<C, ControlOrHigh>("ControlOrHigh");
  expect_class_matches_rule<C, TwoByteLead>("TwoByteLead");
  expect_class_matches_rule<C, Continuation>("Continuation");
  expect_class_matches_rule<C, Minus<ControlOrHigh, AnyOf<'\n'>>>("Minus<ControlOrHigh, LF>");
  expect_class_matches_rule<C, Union<Minus<Below<0x20>, AnyOf<'\t', '\n', '\r'>>, AnyOf<0xEF>>>("rare candidates");
  expect_class_matches_rule<C, Union<Below<0x20>, AnyOf<'"', '\\'>>>("JSON escapes");
}

// One class of the every-place table: where a scan must stop, by its rule;
// the marks, bytes of the class set at every place of every filler text;
// and the fillers, repeated to fill texts of 0 to 40 bytes that hold none.
struct EveryPlaceCase {
  const char* name;
  bool (*has)(unsigned char b);
  std::size_t (*find)(std::string_view text, std::size_t from);
  bool (*contains)(std::string_view text);
  std::vector<std::string> marks;
  std::vector<std::string> fillers;
};

template <class Class, class Chunk>
EveryPlaceCase every_place_case(const char* name, std::vector<std::string> marks, std::vector<std::string> fillers) {
  return {name,
          [](unsigned char b) { return Class::has(b); },
          [](std::string_view text, std::size_t from) { return find<Class, Chunk>(text, from); },
          [](std::string_view text) { return contains<Class, Chunk>(text); },
          std::move(marks),
          std::move(fillers)};
}

std::size_t first_stop(const EveryPlaceCase& c, std::string_view text, std::size_t from) {
  while (from < text.size() && !c.has(static_cast<unsigned char>(text[from]))) ++from;
  return from;
}

// The scans must never miss a stop: every mark at every place of a text,
// among fillers close to the limits, in the sixteen-byte looks and in the
// padded tail after them, is found where it stands, and a scan from the
// byte after it finds the next stop. Texts of up to 40 bytes put each
// place into the first look, the second one and the tail.
TYPED_TEST(ScanTest, FindsEveryStopAtEveryPlace) {
  using C = TypeParam;
  const EveryPlaceCase cases[] = {
      every_place_case<Union<Below<0x20>, AnyOf<0xEF, '&'>>, C>(
          "Union<Below<0x20>, AnyOf<EF, &>>", {"\x00"s, "\x01", "\x0A", "\x1B", "\x1F", "\xEF", "&"},
          {"\x20", "\x21", "\x25", "\x27", "\x7F", "\x80", "\xA0", "\xEE", "\xF0", "\xFF"}),
      every_place_case<Union<AtLeast<0x80>, AnyOf<'\r'>>, C>("Union<AtLeast<80>, AnyOf<CR>>",
                                                             {"\x80", "\xC3", "\xFF", "\r"},
                                                             {"a", "\x7F", "a\x7F", "\x00"s, "\n\x0C\x0E"}),
      every_place_case<Union<Minus<Below<0x20>, AnyOf<'\t', '\n', '\r'>>, AnyOf<0xEF>>, C>(
          "rare candidates", {"\x00"s, "\x0B", "\x1B", "\x1F", "\xEF"}, {"\t\n\n", "\r", " ", "\x7F", "\xEE", "\xF0"}),
      every_place_case<AnyOf<'&', '<', '>', '"'>, C>("XML escapes", {"&", "<", ">", "\""},
                                                     {"\x01", "a", "\xFF", "'=?"}),
  };
  for (const EveryPlaceCase& c : cases) {
    for (const std::string& filler : c.fillers) {
      for (std::size_t size = 0; size <= 40; ++size) {
        std::string text;
        for (std::size_t i = 0; i < size; ++i) text += filler[i % filler.size()];
        ASSERT_EQ(size, first_stop(c, text, 0)) << c.name << ": the filler holds a stop";
        EXPECT_EQ(size, c.find(text, 0)) << c.name << " " << testing::PrintToString(text);
        EXPECT_FALSE(c.contains(text)) << c.name << " " << testing::PrintToString(text);
        for (const std::string& mark : c.marks) {
          for (std::size_t place = 0; place + mark.size() <= size; ++place) {
            std::string marked = text;
            marked.replace(place, mark.size(), mark);
            const auto where = [&] { return c.name + (" in " + testing::PrintToString(marked)); };
            EXPECT_TRUE(c.contains(marked)) << where();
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

// A start at or beyond the end finds nothing, and reads nothing.
TYPED_TEST(ScanTest, FindFromBeyondTheEndFindsNothing) {
  using C = TypeParam;
  const std::string text(20, '&');
  for (const std::size_t from : {std::size_t{20}, std::size_t{21}, std::size_t{100}, ~std::size_t{0}}) {
    EXPECT_EQ(20u, (find<AnyOf<'&'>, C>(text, from))) << from;
    EXPECT_EQ(0u, (find<AnyOf<'&'>, C>(std::string_view(), from))) << from;
  }
}

// A short text's load places every byte alike in both implementations:
// the masks agree bit by bit, not only in whether any bit is set.
TEST(ScanChunkTest, OverlappingLoadsGiveTheSameMasksInBothImplementations) {
  for (std::size_t n = 4; n <= 16; ++n) {
    for (std::size_t place = 0; place < n; ++place) {
      std::string text(n, 'a');
      text[place] = '&';
      const unsigned portable = PortableChunk::load_overlapping(text.data(), n).equal('&').mask();
      EXPECT_NE(0u, portable) << n << " " << place;
#if defined(COMMON_SCAN_HAS_SSE2)
      EXPECT_EQ(portable, Sse2Chunk::load_overlapping(text.data(), n).equal('&').mask()) << n << " " << place;
#endif
    }
  }
}

TEST(ScanBitsTest, PlacesOfBits) {
  EXPECT_EQ(0u, lowest_bit(1));
  EXPECT_EQ(31u, lowest_bit(0x80000000u));
  EXPECT_EQ(4u, lowest_bit(0xF0));
  EXPECT_EQ(0u, low_bits(0));
  EXPECT_EQ(0xFFFFu, low_bits(16));
  EXPECT_EQ(0x7FFFFFFFu, low_bits(31));
}

// Every length up to 40, copied to a place that overlaps the text from
// below, as the decoder moves its text down (up to 32 bytes), or apart.
TEST(ScanCopyTest, CopiesEveryLengthAlsoDownOverItself) {
  for (std::size_t n = 0; n <= 40; ++n) {
    for (std::size_t shift : {1, 7, 16, 40}) {
      if (n > 32 && shift < n) continue;
      std::string buffer(100, '.');
      for (std::size_t i = 0; i < n; ++i) buffer[shift + i] = static_cast<char>('a' + i % 26);
      const std::string text = buffer.substr(shift, n);
      char* const end = copy_bytes(buffer.data(), {buffer.data() + shift, n});
      EXPECT_EQ(buffer.data() + n, end);
      EXPECT_EQ(text, buffer.substr(0, n)) << n << " " << shift;
    }
  }
  char out[40] = {};
  const char piece[33] = "0123456789abcdefghijklmnopqrstuv";
  EXPECT_EQ(out + 32, copy_fixed<32>(out, piece));
  EXPECT_EQ(std::string(piece), std::string(out, 32));
}

// Every byte that is no ASCII digit, at every place of a run of digits
// read from every start: the run ends right before it.
TEST(ScanDigitsTest, DigitRunsEndAtTheFirstOtherByte) {
  for (int other = 0; other < 256; ++other) {
    if (other >= '0' && other <= '9') continue;
    for (std::size_t place = 0; place < 20; ++place) {
      std::string text(20, '0');
      for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('0' + (i * 7) % 10);
      text[place] = static_cast<char>(other);
      for (std::size_t from = 0; from <= place; ++from) {
        ASSERT_EQ(place, end_of_ascii_digits(text, from)) << other << " " << place << " " << from;
      }
      EXPECT_EQ(text.size(), end_of_ascii_digits(text, place + 1)) << other << " " << place;
    }
  }
  EXPECT_EQ(0u, end_of_ascii_digits("", 0));
}

}  // namespace
}  // namespace common::scan
