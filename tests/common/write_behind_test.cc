/*
 * Reads back from disk what a WriteBehind wrote: blocks started in a row must lie in the file in
 * that order, and after one failed block the same error must come from later waits while later
 * blocks stay unwritten.
 */
#include "common/system/write_behind.h"

#include <gtest/gtest.h>

#include <string>

#include "../support/temp_dir.h"
#include "common/system/file_io.h"
#include "common/system/native_file.h"

namespace common {
namespace {

using testing_support::TempDir;

TEST(WriteBehindTest, WritesBlocksInTheOrderStarted) {
  TempDir dir;
  const std::string path = dir.file("wynik.json");
  native::FileHandle file = native::kNoFile;
  ASSERT_FALSE(native::open_for_writing(path, file));
  // One byte between two long runs shows any change of order; the empty block adds nothing, so
  // 400001 bytes are expected.
  const std::string blocks[] = {std::string(100000, 'a'), "b", std::string(300000, 'c'), ""};
  std::string expected;
  {
    WriteBehind behind(true);
    for (const std::string& block : blocks) {
      behind.start(file, block.data(), block.size());
      expected += block;
    }
    // Waiting comes before the close below, so that no block is still being written to a closed
    // handle.
    EXPECT_FALSE(behind.wait());
  }
  ASSERT_FALSE(native::close_file(file));
  // Compared inside EXPECT_TRUE, so a mismatch does not print both long texts.
  EXPECT_TRUE(read_whole_file(path).view() == expected);
}

TEST(WriteBehindTest, AFailureIsToldByEveryWaitAndStopsTheBlocksAfterIt) {
  TempDir dir;
  const std::string path = dir.file("wyciąg.sta");
  {
    OutputFile input(path);
    input.append("abc");
    input.finish();
  }
  native::FileHandle read_only = native::kNoFile;
  std::size_t size_hint = 0;
  ASSERT_FALSE(native::open_for_reading(path, read_only, size_hint));
  native::FileHandle file = native::kNoFile;
  const std::string output = dir.file("wynik.json");
  ASSERT_FALSE(native::open_for_writing(output, file));

  WriteBehind behind(true);
  behind.start(read_only, "x", 1);  // a file open for reading only takes no bytes
  const std::error_code error = behind.wait();
  EXPECT_TRUE(error);
  // This handle can be written to, so only the earlier failure can keep "y" out of the file.
  behind.start(file, "y", 1);
  EXPECT_EQ(behind.wait(), error);
  EXPECT_EQ(behind.wait(), error);
  ASSERT_FALSE(native::close_file(file));
  ASSERT_FALSE(native::close_file(read_only));
  EXPECT_TRUE(read_whole_file(output).view().empty());
  EXPECT_TRUE(read_whole_file(path).view() == "abc");
}

}  // namespace
}  // namespace common
