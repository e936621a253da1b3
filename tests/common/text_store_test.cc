#include "common/memory/text_store.h"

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

// Joined texts are kept by the store; joining onto the last of them extends
// it, and joining onto an earlier one leaves that one as it was.
TEST(TextStoreTest, JoinsTextsWithLineFeeds) {
  TextStore store(TextBuffer::copy_of("alpha beta gamma"));
  const std::string_view text = store.text();
  const TextRef alpha = store.ref(text.substr(0, 5));
  const TextRef two = store.join(alpha, text.substr(6, 4));
  const TextRef three = store.join(two, "");
  const TextRef four = store.join(three, text.substr(11));
  EXPECT_EQ("alpha", store.view(alpha));
  EXPECT_EQ(two, four);  // extended in place
  EXPECT_EQ("alpha\nbeta\n\ngamma", store.view(four));
  const TextRef other = store.join(store.ref(text.substr(6, 4)), "x");
  const TextRef branched = store.join(four, "y");  // no longer the last joined text
  EXPECT_EQ("beta\nx", store.view(other));
  EXPECT_EQ("alpha\nbeta\n\ngamma\ny", store.view(branched));
  EXPECT_EQ("alpha\nbeta\n\ngamma", store.view(four));
  const TextRef empty = store.join(store.ref(text.substr(3, 0)), "");
  EXPECT_EQ("\n", store.view(empty));
}

// A store rolled back to a mark makes the same references again, and,
// with its room taken beforehand, takes no more memory for them.
TEST(TextStoreTest, RollsBackToAMark) {
  TextStore store(TextBuffer::copy_of("alpha beta gamma"));
  const std::string_view text = store.text();
  const TextRef kept = store.join(store.ref(text.substr(0, 5)), "x");
  const TextStore::Mark mark = store.mark();
  const auto join_three = [&] {
    const TextRef two = store.join(store.ref(text.substr(6, 4)), text.substr(11));
    return store.join(store.join(kept, "y"), store.view(two));
  };
  const TextRef first = join_three();
  const std::string joined(store.view(first));
  const TextStore::Mark after = store.mark();
  store.roll_back(mark);
  store.reserve_more(after.joined - mark.joined, after.listed - mark.listed);
  const std::size_t bytes = store.extra_bytes();
  for (int walk = 0; walk < 3; ++walk) {
    store.roll_back(mark);
    EXPECT_EQ(first, join_three());
    EXPECT_EQ(joined, store.view(first));
    EXPECT_EQ(bytes, store.extra_bytes());
  }
  EXPECT_EQ("alpha\nx", store.view(kept));
  EXPECT_EQ("alpha\nx\ny\nbeta\ngamma", joined);
}

}  // namespace
}  // namespace common
