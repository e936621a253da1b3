#include "export/byte_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace exporter {
namespace {

// The word test must never miss a byte: every special byte at every place
// of a text, among fillers close to the limits, is found where it stands.
TEST(ByteScanTest, FindsEverySpecialByteAtEveryPlace) {
  auto word_may_hold = [](std::uint64_t word) {
    return byte_scan::has_byte_below(word, 0x20) || byte_scan::has_byte(word, 0xEF) || byte_scan::has_byte(word, '&');
  };
  auto is_special = [](unsigned char c) { return c < 0x20 || c == 0xEF || c == '&'; };
  const unsigned char specials[] = {0x00, 0x01, 0x0A, 0x1B, 0x1F, 0xEF, '&'};
  const unsigned char fillers[] = {0x20, 0x21, 0x25, 0x27, 0x7F, 0x80, 0xA0, 0xEE, 0xF0, 0xFF};
  for (unsigned char filler : fillers) {
    for (std::size_t size = 0; size <= 24; ++size) {
      const std::string text(size, static_cast<char>(filler));
      EXPECT_EQ(size, byte_scan::find_special(text, 0, word_may_hold, is_special)) << int(filler);
      for (std::size_t place = 0; place < size; ++place) {
        for (unsigned char special : specials) {
          std::string marked = text;
          marked[place] = static_cast<char>(special);
          EXPECT_EQ(place, byte_scan::find_special(marked, 0, word_may_hold, is_special))
              << int(filler) << " " << size << " " << place << " " << int(special);
          EXPECT_EQ(size, byte_scan::find_special(marked, place + 1, word_may_hold, is_special));
          if (place > 0) {
            EXPECT_EQ(place, byte_scan::find_special(marked, place - 1, word_may_hold, is_special));
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace exporter
