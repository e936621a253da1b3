/*
 * Checks a file read ahead in pieces against the bytes written to it, with and without a reading
 * thread. The consumer passes wait_beyond the count it already has until that count stops growing;
 * finish then hands over the whole buffer, including what the consumer changed in place.
 */
#include "common/system/file_read_ahead.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../support/temp_dir.h"
#include "common/system/file_io.h"

namespace common {
namespace {

using testing_support::TempDir;

std::string written(TempDir& dir, const std::string& bytes) {
  std::string path = dir.file("wyciąg.sta");
  OutputFile file(path);
  file.append(bytes);
  file.finish();
  return path;
}

TEST(FileReadAheadTest, BytesArriveInOrderAndStayUntilTheWholeFile) {
  TempDir dir;
  std::string bytes(2 * FileReadAhead::kPiece + 17, '\0');
  // The i / 251 term keeps the pattern from repeating every 256 bytes: byte 0 is 0 but byte 256 is
  // 1, which helps misplaced bytes show.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
  const std::string path = written(dir, bytes);
  for (const bool use_thread : {true, false}) {
    FileReadAhead file(path, use_thread);
    std::size_t arrived = 0;
    for (;;) {
      const std::size_t now = file.wait_beyond(arrived);
      ASSERT_GE(now, arrived);
      if (now == arrived) break;
      ASSERT_LE(now, bytes.size());
      ASSERT_EQ(std::memcmp(file.data() + arrived, bytes.data() + arrived, now - arrived), 0) << now;
      // The caller may change what has arrived, as decoding in place does.
      std::memset(file.data() + arrived, 'x', now - arrived);
      arrived = now;
    }
    // Without a thread nothing arrives before finish, so the first wait returns 0 and the checks
    // below compare the whole file.
    if (!use_thread) {
      EXPECT_EQ(arrived, 0u);
    }
    const TextBuffer whole = file.finish();
    ASSERT_EQ(whole.size(), bytes.size());
    EXPECT_TRUE(whole.view().substr(0, arrived) == std::string(arrived, 'x'));
    EXPECT_TRUE(whole.view().substr(arrived) == std::string_view(bytes).substr(arrived));
  }
}

TEST(FileReadAheadTest, EmptyAndMissingFiles) {
  TempDir dir;
  FileReadAhead empty(written(dir, ""), true);
  EXPECT_EQ(empty.wait_beyond(0), 0u);
  EXPECT_EQ(empty.finish().size(), 0u);
  try {
    FileReadAhead missing(dir.file("brak.sta"), true);
    ADD_FAILURE() << "a missing file opened";
  } catch (const FileError& error) {
    EXPECT_TRUE(error.is_not_found());
  }
}

TEST(FileReadAheadTest, LeftHalfReadItStopsAndCloses) {
  TempDir dir;
  const std::string path = written(dir, std::string(3 * FileReadAhead::kPiece, 'a'));
  for (int i = 0; i < 20; ++i) {
    FileReadAhead file(path, true);
    // Odd rounds destroy the reader at once, even ones after a wait. None calls finish, so the
    // destructor alone has to end the reading.
    if (i % 2 == 0) file.wait_beyond(0);
  }
}

}  // namespace
}  // namespace common
