#include "common/memory/large_memory.h"
#include "common/memory/large_vector.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace common {
namespace {

// Small blocks and blocks large enough to be mapped on their own hold what
// was written into them, also across moves and growth.
TEST(LargeMemoryTest, BlocksOfEverySizeHoldTheirBytes) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4096}, std::size_t{9} << 20}) {
    std::string text(size, 'x');
    for (std::size_t i = 0; i < size; i += 4099) text[i] = static_cast<char>('a' + i % 26);
    TextBuffer buffer = TextBuffer::copy_of(text);
    TextBuffer moved(std::move(buffer));
    EXPECT_EQ(0u, buffer.size());
    EXPECT_TRUE(moved.view() == text) << size;

    // A list grows from a small block to a mapped one and on, in place.
    LargeVector<int> numbers;
    for (int i = 0; i < static_cast<int>(size / sizeof(int)); ++i) numbers.push_back(i);
    const LargeVector<int> moved_numbers(std::move(numbers));
    EXPECT_TRUE(numbers.empty());
    ASSERT_EQ(size / sizeof(int), moved_numbers.size());
    for (std::size_t i = 0; i < moved_numbers.size(); i += 997) EXPECT_EQ(static_cast<int>(i), moved_numbers[i]);
  }
}

// A buffer grows keeping its bytes, from a small block to a small or a
// mapped one, and from a mapped one to a larger one.
TEST(LargeMemoryTest, BuffersGrowKeepingTheirBytes) {
  const std::size_t sizes[][2] = {
      {0, 10}, {100, 5000}, {5000, std::size_t{5} << 20}, {std::size_t{5} << 20, std::size_t{9} << 20}};
  for (const auto& [from, to] : sizes) {
    std::string text(from, 'x');
    for (std::size_t i = 0; i < from; i += 4099) text[i] = static_cast<char>('a' + i % 26);
    TextBuffer buffer = TextBuffer::copy_of(text);
    buffer.reserve(to);
    EXPECT_EQ(to, buffer.capacity());
    EXPECT_TRUE(buffer.view() == text) << from << " to " << to;
    buffer.data()[to - 1] = 'z';  // the new part is there to be written
  }
}

// Arrays of every size, built an element at a time, keep their elements in
// order, also when the open array moves to a new block, and closed arrays
// stay where they are.
TEST(LargeMemoryTest, PoolArraysKeepTheirElements) {
  ArrayPool<std::size_t> pool;
  std::vector<std::span<std::size_t>> arrays;
  std::size_t next = 0;
  for (const std::size_t size : {0, 1, 5000, 3, 70000, 0, 1000000, 2, 8192}) {
    pool.open_array();
    for (std::size_t i = 0; i < size; ++i) pool.append() = next++;
    arrays.push_back(pool.close_array());
  }
  std::size_t expected = 0;
  for (const auto& array : arrays) {
    for (const std::size_t element : array) ASSERT_EQ(expected++, element);
  }
  EXPECT_EQ(next, expected);
}

// The last array given back leaves its room to the next; the room for an
// array taken beforehand holds it without more memory. The arrays closed
// before keep their elements.
TEST(LargeMemoryTest, PoolArraysGiveTheirRoomBack) {
  ArrayPool<std::size_t> pool;
  pool.open_array();
  for (std::size_t i = 0; i < 100; ++i) pool.append() = i;
  const std::span<std::size_t> kept = pool.close_array();
  const auto fill = [&](std::size_t size) {
    pool.open_array();
    for (std::size_t i = 0; i < size; ++i) pool.append() = i;
    return pool.close_array();
  };
  pool.drop_last_array(fill(200000));
  pool.reserve_open(300000);
  const std::size_t bytes = pool.bytes();
  for (const std::size_t size : {300000, 0, 7, 300000}) {
    const std::span<std::size_t> array = fill(size);
    ASSERT_EQ(size, array.size());
    for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(i, array[i]);
    pool.drop_last_array(array);
    EXPECT_EQ(bytes, pool.bytes()) << size;
  }
  for (std::size_t i = 0; i < kept.size(); ++i) ASSERT_EQ(i, kept[i]);
}

}  // namespace
}  // namespace common
