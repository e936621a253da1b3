#include "common/byte_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace common {
namespace {

// The scan must never miss a byte: every special byte at every place of a
// text, among fillers close to the limits, in the sixteen-byte chunks and in
// the tail after them, is found where it stands.
TEST(ByteScanTest, FindsEverySpecialByteAtEveryPlace) {
  const auto find = [](std::string_view text, std::size_t from) {
    return byte_scan::find_first_of<0x20, 0xEF, '&'>(text, from);
  };
  const unsigned char specials[] = {0x00, 0x01, 0x0A, 0x1B, 0x1F, 0xEF, '&'};
  const unsigned char fillers[] = {0x20, 0x21, 0x25, 0x27, 0x7F, 0x80, 0xA0, 0xEE, 0xF0, 0xFF};
  for (unsigned char filler : fillers) {
    for (std::size_t size = 0; size <= 40; ++size) {
      const std::string text(size, static_cast<char>(filler));
      EXPECT_EQ(size, find(text, 0)) << int(filler);
      for (std::size_t place = 0; place < size; ++place) {
        for (unsigned char special : specials) {
          std::string marked = text;
          marked[place] = static_cast<char>(special);
          EXPECT_EQ(place, find(marked, 0))
              << int(filler) << " " << size << " " << place << " " << int(special);
          EXPECT_EQ(size, find(marked, place + 1));
          if (place > 0) {
            EXPECT_EQ(place, find(marked, place - 1));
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

TEST(ByteScanTest, AnUpperBoundStopsAtEveryByteFromIt) {
  for (std::size_t size = 0; size <= 40; ++size) {
    for (std::size_t place = 0; place < size; ++place) {
      for (const unsigned char high : {0x80, 0xC3, 0xFF}) {
        std::string text(size, 'a');
        text[place] = static_cast<char>(high);
        EXPECT_EQ(place, (byte_scan::find_first<0, 0x80, '\r'>(text, 0))) << size << " " << place;
        text[place] = '\r';
        EXPECT_EQ(place, (byte_scan::find_first<0, 0x80, '\r'>(text, 0))) << size << " " << place;
        text[place] = 0x7F;
        EXPECT_EQ(size, (byte_scan::find_first<0, 0x80, '\r'>(text, 0))) << size << " " << place;
      }
    }
  }
}

TEST(ByteScanTest, ExceptedBytesBelowTheLimitArePassedOver) {
  const auto find = [](std::string_view text) {
    return byte_scan::find_first_except<0x20, 0xEF, '\t', '\n', '\r'>(text, 0);
  };
  for (std::size_t size = 1; size <= 40; ++size) {
    for (std::size_t place = 0; place < size; ++place) {
      std::string text(size, '\n');
      for (std::size_t i = 0; i < size; i += 3) text[i] = '\t';
      EXPECT_EQ(size, find(text)) << size;
      for (const unsigned char stop : {0x00, 0x0B, 0x1B, 0x1F, 0xEF}) {
        std::string marked = text;
        marked[place] = static_cast<char>(stop);
        EXPECT_EQ(place, find(marked)) << size << " " << place << " " << int(stop);
      }
    }
  }
}

TEST(ByteScanTest, FindsOnlyLineFeedsBeforeEitherPair) {
  const auto find = [](std::string_view text, std::size_t from) {
    return byte_scan::find_line_feed_before<':', '2', '-', '}'>(text, from);
  };
  for (std::size_t place = 0; place < 40; ++place) {
    for (const std::string_view line : {":2", "-}"}) {
      std::string text(48, 'x');
      for (std::size_t i = 3; i < text.size(); i += 7) text[i] = '\n';  // lines that begin otherwise
      std::string marker = "\n";
      marker += line;
      text.replace(place, 3, marker);
      EXPECT_EQ(place, find(text, 0)) << place << " " << line;
      const std::string cut = text.substr(0, place + 2);  // the pair cut short by the end
      EXPECT_EQ(cut.size(), find(cut, 0)) << place << " " << line;
    }
    std::string text(48, 'x');
    text.replace(place, 3, "\n:3");
    EXPECT_EQ(text.size(), find(text, 0));
  }
}

}  // namespace
}  // namespace common
