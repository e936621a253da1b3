/*
 * Drives the reader from real files on disk and checks both outcomes: the records a file gives and
 * the exact Polish message of each failure. The fixture writes bytes into a temporary folder and
 * hands the path to parse_file. Failures come back as message text, while successful reads are
 * compared in the one-line form that dump makes. Where the content came from must not matter:
 * parse_content on the same text, or a pipe carrying the same bytes, has to give the same result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "../support/file_bytes.h"
#include "../support/temp_dir.h"
#include "reader/amount.h"
#include "reader/mt940_parser.h"
#include "reader/mt940_parser_error.h"
#include "record_dump.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace reader {
namespace {

namespace fs = std::filesystem;
using testing::dump;

// Found from this source file's own path, two folders up and then down into e2e/samples, so a
// relative __FILE__ resolves only from the matching working directory.
const fs::path kSamples = fs::path(__FILE__).parent_path().parent_path() / "e2e" / "samples";

// A fresh folder for each test, removed afterwards.
class ParseFileTest : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    testing_support::write_bytes(path, bytes);
    return path.string();
  }

  // The message of the MT940ParserError that reading `path` raises.
  std::string failure(const std::string& path) {
    // Only MT940ParserError is turned into text. AmountError does not derive from it, so a
    // malformed amount escapes from here and fails the test instead of passing for a reading
    // failure.
    try {
      parser_.parse_file(path);
    } catch (const MT940ParserError& error) {
      return error.what();
    }
    return "(no failure)";
  }

  // Must stay declared before dir_, which is initialised from it; members are initialised in order
  // of declaration.
  testing_support::TempDir temp_;
  const fs::path dir_ = temp_.path();
  const MT940Parser parser_;
};

TEST_F(ParseFileTest, MissingFileNamesThePathAsGiven) {
  const std::string missing = (dir_ / "nope.sta").string();
  EXPECT_EQ("Plik nie istnieje: " + missing, failure(missing));
  const std::string missing_folder = (dir_ / "no" / "such.sta").string();
  EXPECT_EQ("Plik nie istnieje: " + missing_folder, failure(missing_folder));
  EXPECT_EQ("Plik nie istnieje: ", failure(""));
}

TEST_F(ParseFileTest, DirectoryIsAReadFailure) {
  const std::string message = failure(dir_.string());
  // Finding the prefix at position 0 means the message begins with it. The wording after it is
  // left open, except that the path must appear.
  EXPECT_EQ(0u, message.find("Błąd odczytu pliku: ")) << message;
  EXPECT_NE(std::string::npos, message.find(dir_.string())) << message;
}

#ifndef _WIN32
TEST_F(ParseFileTest, UnreadableFileIsAReadFailure) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  const std::string path = write("locked.sta", ":20:A");
  fs::permissions(path, fs::perms::none);
  EXPECT_EQ(0u, failure(path).find("Błąd odczytu pliku: "));
}
#endif

TEST_F(ParseFileTest, InvalidUtf8FailsTheWholeFile) {
  const struct {
    std::string bytes, message;
  } cases[] = {
      {":20:A\r\n:86:Zah\xC5\x82ung \xE4 ok",
       "Błąd kodowania pliku (utf-8): 'utf-8' codec can't decode byte 0xe4 in position 20: "
       "invalid continuation byte (line 2, column 13)"},
      // A valid statement before the fault does not help.
      {":20:A\n:25:X\n-\n_\n:20:B\n:86:Zap\xB3"
       "ata",
       "Błąd kodowania pliku (utf-8): 'utf-8' codec can't decode byte 0xb3 in position 29: "
       "invalid start byte (line 6, column 8)"},
      {":20:A\r\r\n\xED\xA0\x80",
       "Błąd kodowania pliku (utf-8): 'utf-8' codec can't decode byte 0xed in position 8: "
       "invalid continuation byte (line 3, column 1)"},
      {":20:A\xC5",
       "Błąd kodowania pliku (utf-8): 'utf-8' codec can't decode byte 0xc5 in position 5: "
       "unexpected end of data (line 1, column 6)"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.message, failure(write("bad.sta", c.bytes))) << c.bytes;
}

TEST_F(ParseFileTest, Latin1BankFileFailsDecoding) {
  const std::string message = failure((kSamples / "de-latin1.txt").string());
  // The compared text stops inside the word "codec", so the test does not depend on which byte of
  // the sample fails first.
  EXPECT_EQ(0u, message.find("Błąd kodowania pliku (utf-8): 'utf-8' c")) << message;
}

#ifndef _WIN32
TEST_F(ParseFileTest, DecodingFaultIsDescribedFromAPipe) {
  // A pipe can be read only once: the description must come from that read.
  const std::string bytes = ":20:A\r\n:86:Zah\xC5\x82ung \xE4 ok";
  const std::string regular = failure(write("bad.sta", bytes));
  const std::string fifo = (dir_ / "pipe").string();
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  // Opening a pipe for writing blocks until someone opens it for reading, so the writer needs its
  // own thread. The temporary stream closes at the end of the statement, which gives the reader
  // its end of file.
  std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << bytes; });
  const std::string message = failure(fifo);
  writer.join();
  EXPECT_EQ(regular, message);
}
#endif

TEST_F(ParseFileTest, LineEndsDoNotChangeTheRecords) {
  const std::string lf =
      ":20:A\n:25:PL1\nsecond\n:60F:C240131PLN1,00\n:61:240131C1,00NTRFREF\n:86:020 tyt: A\nB\n-\n_\n:20:B\n:25:Y";
  std::string crlf, cr;
  for (char c : lf) {
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    cr += c == '\n' ? '\r' : c;
  }
  const std::string expected = dump(parser_.parse_content(common::TextBuffer::copy_of(lf)));
  // Pins the dump itself, so that five equally wrong results cannot pass the comparisons below.
  // The line feed inside the account shows that CR and CR LF must arrive in the records as LF.
  EXPECT_EQ(
      "stmt{acct='PL1\\nsecond' open=1 date='2024-01-31' cur='PLN' txn{date='2024-01-31' side='C' amt=1 title='A B' "
      "code='020' id='REF'}} stmt{acct='Y'}",
      expected);
  EXPECT_EQ(expected, dump(parser_.parse_file(write("lf.sta", lf))));
  EXPECT_EQ(expected, dump(parser_.parse_file(write("crlf.sta", crlf))));
  EXPECT_EQ(expected, dump(parser_.parse_file(write("cr.sta", cr))));
  EXPECT_EQ(expected, dump(parser_.parse_content(common::TextBuffer::copy_of(crlf))));
  EXPECT_EQ(expected, dump(parser_.parse_content(common::TextBuffer::copy_of(cr))));
}

TEST_F(ParseFileTest, ByteOrderMarkStaysInTheText) {
  StatementList list = parser_.parse_file(write("bom.sta", "\xEF\xBB\xBF:20:A\n:25:X"));
  EXPECT_EQ("\xEF\xBB\xBF:20:A\n:25:X", list.input());
  EXPECT_EQ("stmt{acct='X'}", dump(list));
  // The mark stands before ":25:", so that tag no longer begins its line and the account is lost;
  // ":20:" is recognised anywhere in a line, which is why the first text still gives a statement.
  EXPECT_EQ("stmt{}", dump(parser_.parse_file(write("bom2.sta", "\xEF\xBB\xBF:25:X\n:20:A"))));
}

TEST_F(ParseFileTest, EmptyAndStatementlessFilesGiveNoRecords) {
  EXPECT_TRUE(parser_.parse_file(write("empty.sta", "")).records.empty());
  // Text without ":20:" holds no statement, and that is an empty result, not a failure.
  EXPECT_TRUE(parser_.parse_file(write("header.sta", "{1:F01}\n:21:X\n")).records.empty());
}

TEST_F(ParseFileTest, MalformedAmountIsNoReadingFailure) {
  EXPECT_THROW(parser_.parse_file(write("amount.sta", ":20:A\n:60F:C240131PLN1.234,56")), AmountError);
}

}  // namespace
}  // namespace reader
