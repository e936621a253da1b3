#include "common/text_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

namespace common {
namespace {

// References name the stretches they were made of, short ones in eight
// bytes and those of 16 MiB or more through the store's list: a text of any
// size can be referred to.
TEST(TextStoreTest, ReferencesGiveBackTheirStretches) {
  static_assert(sizeof(TextRef) == 8);
  constexpr std::size_t kSize = (std::size_t{1} << 24) + 1000;
  TextBuffer buffer(kSize);
  for (std::size_t i = 0; i < kSize; ++i) buffer.data()[i] = static_cast<char>('a' + i % 26);
  buffer.set_size(kSize);
  TextStore store(std::move(buffer));
  const std::string_view text = store.text();
  const std::string_view stretches[] = {
      text.substr(0, 1),
      text.substr(999, 20),
      text.substr(kSize - 3),
      text.substr(5, (std::size_t{1} << 24) - 2),  // the largest that fits in 24 bits
      text.substr(7, std::size_t{1} << 24),        // the smallest that does not
      text,
      text.substr(12, 0),
  };
  TextRef refs[std::size(stretches)];
  for (std::size_t i = 0; i < std::size(stretches); ++i) refs[i] = store.ref(stretches[i]);
  for (std::size_t i = 0; i < std::size(stretches); ++i) {
    ASSERT_TRUE(refs[i].has_value());
    const std::string_view seen = store.view(refs[i]);
    EXPECT_EQ(stretches[i].size(), seen.size()) << i;
    if (!stretches[i].empty()) {
      EXPECT_EQ(stretches[i].data(), seen.data()) << i;
    }
  }
  EXPECT_FALSE(TextRef().has_value());
}

}  // namespace
}  // namespace common
