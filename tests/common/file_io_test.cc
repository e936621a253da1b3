#include "common/system/file_io.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "common/text/line_ends.h"

namespace common {
namespace {

using testing_support::TempDir;

std::string file_bytes(const std::string& path) {
  try {
    return std::string(read_whole_file(path).view());
  } catch (const FileError& error) {
    return std::string("(FileError) ") + error.what();
  }
}

TEST(AppendWithCrLfTest, TurnsEachLineFeedIntoCrLf) {
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"", ""},
      {"[", "["},
      {"\n", "\r\n"},
      {"[\n  {}\n]", "[\r\n  {}\r\n]"},
      {"\n\n", "\r\n\r\n"},
      {"a\r\nb", "a\r\r\nb"},  // a CR stays, as in a text-mode stream
      {"\r", "\r"},
      {std::string("a\0\n", 3), std::string("a\0\r\n", 4)},
  };
  for (const auto& c : cases) {
    std::string out = "kept";
    append_with_crlf(out, c.text);
    EXPECT_EQ("kept" + c.expected, out) << testing::PrintToString(c.text);
  }
}

// Pieces smaller and larger than the file's buffer, in any order, reach the
// file whole and in order, unchanged.
TEST(OutputFileTest, WritesPiecesAroundTheBufferInOrder) {
  TempDir dir;
  const std::size_t mib = std::size_t{1} << 20;
  const std::vector<std::size_t> sizes = {10, mib, 5, mib - 3, 7, 3 * mib, 0, 1};
  // Written by the caller, and on a thread of its own (an output expected
  // to be large).
  for (const std::size_t expected_size : {std::size_t{0}, 8 * mib}) {
    std::string expected;
    const std::string path = dir.file("wynik.json");
    OutputFile file(path, OutputFile::OpenLater{}, expected_size);
    file.open();
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      std::string piece(sizes[i], static_cast<char>('a' + i));
      if (!piece.empty()) piece.back() = '\n';
      // Through the room of the buffer, or appended whole.
      if (i % 2 == 0) {
        char* room = file.room(piece.size());
        std::memcpy(room, piece.data(), piece.size());
        file.advance_to(room + piece.size());
      } else {
        file.append(piece);
      }
      expected += piece;
    }
    file.finish();
    EXPECT_TRUE(file_bytes(path) == expected) << expected_size;
  }
}

TEST(OutputFileTest, ReplacesALongerFile) {
  TempDir dir;
  const std::string path = dir.file("wynik.xml");
  {
    OutputFile file(path);
    file.append(std::string(1000, 'x'));
    file.finish();
  }
  OutputFile file(path);
  file.append("<a/>\n");
  file.finish();
  EXPECT_EQ("<a/>\n", file_bytes(path));
}

// A file opened later is left alone until open(); what was written into
// the buffer before it reaches the file first.
TEST(OutputFileTest, OpenedLaterLeavesTheFileAloneUntilOpened) {
  TempDir dir;
  const std::string path = dir.file("wynik.xml");
  const std::string missing = dir.file("nowy.xml");
  {
    OutputFile file(path);
    file.append("OLD\n");
    file.finish();
  }
  OutputFile file(path, OutputFile::OpenLater{});
  OutputFile never_opened(missing, OutputFile::OpenLater{});
  file.append("<?xml?>\n");
  never_opened.append("x");
  EXPECT_EQ("OLD\n", file_bytes(path));
  file.open();
  file.append("<a/>\n");
  file.finish();
  EXPECT_EQ("<?xml?>\n<a/>\n", file_bytes(path));
  // Bytes that have no file to go to are a fault of the caller, never a
  // silent loss: finishing without the open, or writing more than the
  // buffer holds before it.
  EXPECT_THROW(never_opened.finish(), std::logic_error);
  OutputFile too_much(missing, OutputFile::OpenLater{});
  too_much.append(std::string(OutputFile::kBufferSize, 'a'));
  EXPECT_THROW(too_much.append("b"), std::logic_error);
  EXPECT_THROW(too_much.append(std::string(OutputFile::kBufferSize + 1, 'c')), std::logic_error);
  EXPECT_FALSE(std::filesystem::exists(missing));
}

#ifndef _WIN32
TEST(OutputFileTest, FailuresNameThePathAfterTheSystemsDescription) {
  TempDir dir;
  const struct {
    std::string path;
    std::string expected;
  } cases[] = {
      {dir.file("brak/wynik_żółć.json"), "No such file or directory: '" + dir.file("brak/wynik_żółć.json") + "'"},
      {dir.path().string(), "Is a directory: '" + dir.path().string() + "'"},
      {"", "No such file or directory: ''"},
  };
  for (const auto& c : cases) {
    try {
      OutputFile file(c.path);
      ADD_FAILURE() << "opened " << c.path;
    } catch (const FileError& error) {
      EXPECT_EQ(c.expected, error.what());
    }
  }
}

TEST(ReadWholeFileTest, TellsMissingFromOtherFailures) {
  TempDir dir;
  const struct {
    std::string path;
    bool not_found;
    std::string expected;
  } cases[] = {
      {dir.file("wyciąg_łódź.mt940"), true, "No such file or directory: '" + dir.file("wyciąg_łódź.mt940") + "'"},
      {dir.file("brak/x.mt940"), true, "No such file or directory: '" + dir.file("brak/x.mt940") + "'"},
      {"", true, "No such file or directory: ''"},
      {dir.path().string(), false, "Is a directory: '" + dir.path().string() + "'"},
  };
  for (const auto& c : cases) {
    try {
      read_whole_file(c.path);
      ADD_FAILURE() << "read " << c.path;
    } catch (const FileError& error) {
      EXPECT_EQ(c.not_found, error.is_not_found()) << c.path;
      EXPECT_EQ(c.expected, error.what());
    }
  }
}
#endif

TEST(ReadWholeFileTest, ReadsEveryByteUnchanged) {
  TempDir dir;
  std::string bytes = "\xEF\xBB\xBF:20:A\r\n:25:B\rC\n";
  bytes += std::string("\0\xFF", 2);
  bytes += std::string(200 * 1024, 'z');
  {
    OutputFile file(dir.file("wyciąg.sta"));
    file.append(bytes);
    file.finish();
  }
  EXPECT_TRUE(file_bytes(dir.file("wyciąg.sta")) == bytes);
}

}  // namespace
}  // namespace common
