#include "common/file_io.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/line_ends.h"
#include "../support/temp_dir.h"

namespace common {
namespace {

using testing_support::TempDir;

std::string file_bytes(const std::string& path) {
  try {
    return read_whole_file(path);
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
// file whole and in order; and in text mode with the platform's line ends.
TEST(OutputFileTest, WritesPiecesAroundTheBufferInOrder) {
  TempDir dir;
  const std::size_t mib = std::size_t{1} << 20;
  const std::vector<std::size_t> sizes = {10, mib, 5, mib - 3, 7, 3 * mib, 0, 1};
  for (const OutputFile::Mode mode : {OutputFile::Mode::binary, OutputFile::Mode::text}) {
    std::string expected;
    const std::string path = dir.file(mode == OutputFile::Mode::text ? "text.json" : "binary.xml");
    OutputFile file(path, mode);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      std::string piece(sizes[i], static_cast<char>('a' + i));
      if (!piece.empty()) piece.back() = '\n';
      file.write(piece);
#ifdef _WIN32
      if (mode == OutputFile::Mode::text) {
        append_with_crlf(expected, piece);
        continue;
      }
#endif
      expected += piece;
    }
    file.close();
    EXPECT_TRUE(file_bytes(path) == expected) << "mode " << static_cast<int>(mode);
  }
}

TEST(OutputFileTest, ReplacesALongerFile) {
  TempDir dir;
  const std::string path = dir.file("wynik.xml");
  {
    OutputFile file(path, OutputFile::Mode::binary);
    file.write(std::string(1000, 'x'));
    file.close();
  }
  OutputFile file(path, OutputFile::Mode::binary);
  file.write("<a/>\n");
  file.close();
  EXPECT_EQ("<a/>\n", file_bytes(path));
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
      OutputFile file(c.path, OutputFile::Mode::text);
      ADD_FAILURE() << "opened " << c.path;
    } catch (const FileError& error) {
      EXPECT_EQ(FileError::Kind::other, error.kind());
      EXPECT_EQ(c.expected, error.what());
    }
  }
}

TEST(ReadWholeFileTest, TellsMissingFromOtherFailures) {
  TempDir dir;
  const struct {
    std::string path;
    FileError::Kind kind;
    std::string expected;
  } cases[] = {
      {dir.file("wyciąg_łódź.mt940"), FileError::Kind::not_found,
       "No such file or directory: '" + dir.file("wyciąg_łódź.mt940") + "'"},
      {dir.file("brak/x.mt940"), FileError::Kind::not_found,
       "No such file or directory: '" + dir.file("brak/x.mt940") + "'"},
      {"", FileError::Kind::not_found, "No such file or directory: ''"},
      {dir.path().string(), FileError::Kind::other, "Is a directory: '" + dir.path().string() + "'"},
  };
  for (const auto& c : cases) {
    try {
      read_whole_file(c.path);
      ADD_FAILURE() << "read " << c.path;
    } catch (const FileError& error) {
      EXPECT_EQ(c.kind, error.kind()) << c.path;
      EXPECT_EQ(c.expected, error.what());
    }
  }
}
#endif

TEST(ReadWholeFileTest, ReadsEveryByteUnchanged) {
  TempDir dir;
  std::string bytes = "\xEF\xBB\xBF:20:A\r\n:25:B\rC\n";
  bytes += std::string("\0\xFF", 2);
  bytes += std::string(200 * 1024, 'z');  // past the first read of a file of unknown size
  {
    OutputFile file(dir.file("wyciąg.sta"), OutputFile::Mode::binary);
    file.write(bytes);
    file.close();
  }
  EXPECT_TRUE(file_bytes(dir.file("wyciąg.sta")) == bytes);
}

}  // namespace
}  // namespace common
