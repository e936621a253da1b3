// Hostile input, end to end: the real program on statement files that are
// ill-formed, huge or odd, and on paths that cannot be read or written. Every
// run must end with its status and message, and leave no output file (or an
// existing one unchanged) where a failure comes before the exporter opens
// its file. The inputs are made here at test time; none is stored.
//
// The largest inputs are scaled down by MT940_HOSTILE_SIZE_DIVISOR (set for
// the sanitizer build); their time and memory are measured by
// scripts/measure-hostile.sh, not here.
//
// Tests that depend on POSIX files (FIFOs, /dev/full, /proc, mounts,
// permissions) are skipped for a Windows program under a runner.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "process.h"
#include "system_fixtures.h"

#ifndef MT940_HOSTILE_SIZE_DIVISOR
// Runs the converter as a separate process on broken, very large and oddly placed inputs, and
// compares exit status, console text and files with exact expectations. The helpers build a
// statement and, from the same values, the text it should produce; the tests then move from
// decoding faults through size and separators to failing input and output paths. Parse and read
// failures end with status 1, export and write failures with 2. Tests that change this process's
// environment or limits do so because the program inherits them, and put them back right after the
// runs.
#define MT940_HOSTILE_SIZE_DIVISOR 1
#endif

namespace e2e {
namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;

// Integer division: a divisor of 8 turns 1'000'000 into 125'000, and one above the size gives 0.
constexpr std::size_t scaled(std::size_t full_size) { return full_size / MT940_HOSTILE_SIZE_DIVISOR; }

// --- Statement texts ---------------------------------------------------------

const std::string kHead =
    ":20:WYCIAG/1\n"
    ":25:PL00111122223333444455556666\n"
    ":60F:C240315PLN1000,00\n";
// Equal to the opening balance although the transaction adds 1,00: the expected output holds both
// balances as they were read, and the run still succeeds.
const std::string kTail = ":62F:C240315PLN1000,00\n";

// The title goes in raw. From this text the program takes 020 as bnkCode, REF after NTRF as
// endToEndId and the part after "tyt:" as ustrd.
std::string statement_with_title(const std::string& title) {
  return kHead + ":61:240315C1,00NTRFREF\n:86:020 tyt: " + title + "\n" + kTail;
}

// There is no :86: line here; the account goes in raw, so that a test can put a control character
// into tag 25.
std::string statement_with_account(const std::string& account) {
  return ":20:WYCIAG/1\n:25:" + account + "\n:60F:C240315PLN1000,00\n:61:240315C1,00NTRFREF\n" + kTail;
}

// The JSON file of statement_with_title, with the title as it is written.
std::string json_with_title(const std::string& written_title) {
  // The name is N/A because the statement has no "dla:" part. The title must come already escaped,
  // and the text ends at the bracket with no line end.
  return "[\n  {\n    \"acctId\": \"PL00111122223333444455556666\",\n    \"date\": \"2024-03-15\",\n"
         "    \"openBal\": 1000.0,\n    \"closeBal\": 1000.0,\n    \"currency\": \"PLN\",\n    \"ntry\": [\n"
         "      {\n        \"date\": \"2024-03-15\",\n        \"sd\": \"C\",\n        \"amt\": 1.0,\n"
         "        \"name\": \"N/A\",\n        \"ustrd\": \"" +
         written_title +
         "\",\n        \"bnkCode\": \"020\",\n        \"endToEndId\": \"REF\"\n      }\n    ]\n  }\n]";
}

// Console text and JSON files end lines with CR LF on a Windows target.
std::string platform_lines(const std::string& text) { return windows_target() ? to_crlf(text) : text; }

// The output name is printed as it was given on the command line, so ./wyciag.mt940 keeps its ./
// prefix.
std::string success_lines(std::size_t statements, const std::string& output) {
  return platform_lines("Przetworzono " + std::to_string(statements) + " wyciąg(ów).\nWynik zapisano do: " + output +
                        "\n");
}

// Counts occurrences that do not overlap, by resuming the search after each match. The part must
// not be empty, or the position would not move on.
std::size_t count_of(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t pos = text.find(part); pos != std::string_view::npos; pos = text.find(part, pos + part.size())) {
    ++count;
  }
  return count;
}

bool posix_files() { return !windows_target(); }

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper, and the test would run on.
#define SKIP_UNLESS_POSIX_FILES() \
  if (!posix_files()) GTEST_SKIP() << "needs POSIX files; the program under test is a Windows program"

// --- Ill-formed UTF-8 ----------------------------------------------------------

struct Utf8Case {
  // Used as the suffix of the test's name, so two rows must not share one, and only letters,
  // digits and underscores may appear.
  std::string name;
  std::string bad;          // the bytes put into an otherwise valid statement
  std::size_t fault_at;     // offset of the reported byte within `bad`
  // Points to a string literal, so it stays valid in the copies of the row that GoogleTest keeps.
  const char* reason;
  bool at_end_of_file;      // `bad` ends the file; otherwise a :61: line follows
};

// Covers the limits of well-formed UTF-8. ED must be followed by 80 to 9F, so ED A0, the start of
// a surrogate, is an invalid continuation; F4 allows up to 8F, so F4 90 fails, while F4 8F BF at
// the end of the file only lacks a byte. The reported byte is the first of the faulty sequence.
std::vector<Utf8Case> ill_formed_cases() {
  constexpr const char* start = "invalid start byte";
  constexpr const char* continuation = "invalid continuation byte";
  constexpr const char* end = "unexpected end of data";
  // Rows with at_end_of_file set hold a correct beginning that is cut short; a cut sequence before
  // a letter, a line end or another lead byte counts as a wrong continuation instead.
  std::vector<Utf8Case> cases = {
      {"overlong_2_byte_slash", "\xC0\xAF", 0, start, false},
      {"overlong_2_byte_del", "\xC1\xBF", 0, start, false},
      {"overlong_3_byte_slash", "\xE0\x80\xAF", 0, continuation, false},
      {"overlong_3_byte_u07ff", "\xE0\x9F\xBF", 0, continuation, false},
      {"overlong_4_byte_slash", "\xF0\x80\x80\xAF", 0, continuation, false},
      {"overlong_4_byte_uffff", "\xF0\x8F\xBF\xBF", 0, continuation, false},
      {"surrogate_d800", "\xED\xA0\x80", 0, continuation, false},
      {"surrogate_db7f", "\xED\xAD\xBF", 0, continuation, false},
      {"surrogate_dc00", "\xED\xB0\x80", 0, continuation, false},
      {"surrogate_dfff", "\xED\xBF\xBF", 0, continuation, false},
      {"surrogate_pair_cesu", "\xED\xA0\xBD\xED\xB8\x80", 0, continuation, false},
      {"above_10ffff_f4_90", "\xF4\x90\x80\x80", 0, continuation, false},
      {"above_10ffff_f4_bf", "\xF4\xBF\xBF\xBF", 0, continuation, false},
      {"above_10ffff_f5", "\xF5\x80\x80\x80", 0, start, false},
      {"above_10ffff_f7", "\xF7\xBF\xBF\xBF", 0, start, false},
      {"five_byte_form", "\xF8\x88\x80\x80\x80", 0, start, false},
      {"six_byte_form", "\xFC\x84\x80\x80\x80\x80", 0, start, false},
      {"truncated_2_at_end", "\xC5", 0, end, true},
      {"truncated_3_of_1_at_end", "\xE2", 0, end, true},
      {"truncated_3_of_2_at_end", "\xE2\x82", 0, end, true},
      {"truncated_4_of_3_at_end", "\xF0\x9F\x98", 0, end, true},
      {"truncated_e0_a0_at_end", "\xE0\xA0", 0, end, true},
      {"truncated_f4_8f_bf_at_end", "\xF4\x8F\xBF", 0, end, true},
      {"truncated_2_before_ascii", "\xC5" "A", 0, continuation, false},
      {"truncated_3_before_line_feed", "\xE2\x82\n", 0, continuation, false},
      {"truncated_4_before_ascii", "\xF0\x9F\x98" "A", 0, continuation, false},
      {"truncated_2_before_lead", "\xC5\xC5\x82", 0, continuation, false},
      {"truncated_3_before_cr", "\xE2\x82\r", 0, continuation, false},
      {"lone_continuation_80", "\x80", 0, start, false},
      {"lone_continuation_bf", "\xBF", 0, start, false},
      {"continuation_after_character", "\xC5\x82\xA9", 2, start, false},
      {"continuation_run", "\x80\x80\x80\x80", 0, start, false},
  };
  // Bytes that never begin a sequence: C0, C1 and F5 to FF.
  for (int byte : {0xC0, 0xC1, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF}) {
    char name[32];
    std::snprintf(name, sizeof name, "byte_%02x", byte);
    // The A after the byte shows that the byte fails by itself and not for lack of data.
    cases.push_back({name, std::string(1, static_cast<char>(byte)) + "A", 0, start, false});
  }
  return cases;
}

// The position counts bytes from 0; line and column count from 1, and the column counts
// characters. The text ends in a plain line feed, which platform_lines adapts for a Windows
// program.
std::string decoding_error(unsigned char byte, std::size_t position, const char* reason, std::size_t line,
                           std::size_t column) {
  // Enough for the fixed words, three numbers and the short reasons used here; snprintf would cut
  // a longer text at 255 bytes.
  char text[256];
  std::snprintf(text, sizeof text,
                "Błąd parsowania: Błąd kodowania pliku (utf-8): 'utf-8' codec can't decode byte 0x%02x in "
                "position %zu: %s (line %zu, column %zu)\n",
                byte, position, reason, line, column);
  return text;
}

// Characters (not bytes) of well-formed UTF-8.
std::size_t characters(std::string_view text) {
  std::size_t count = 0;
  // Adds 1 for a byte whose top bits are not 10: Zapłata has 8 bytes, one of them a continuation
  // byte, and counts as 7.
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

class IllFormedUtf8 : public testing::TestWithParam<Utf8Case> {};

// The fault stands in a title on line 4, after Polish letters, so that the
// column counts characters; the file's lines end in CR LF in a second run,
// which moves the position but not the line and column.
TEST_P(IllFormedUtf8, FailsWithPositionAndReasonAndWritesNothing) {
  const Utf8Case& c = GetParam();
  for (const bool crlf : {false, true}) {
    SCOPED_TRACE(crlf ? "CR LF line ends" : "LF line ends");
    // Held by itself because the column is counted in this line only: 26 characters, though 31
    // bytes because each of the five Polish letters takes two.
    const std::string last_line = ":86:020 tyt: Zapłata żółć ";
    std::string prefix = kHead + last_line;
    std::string suffix = c.at_end_of_file ? "" : "\n:61:240315C1,00NTRF\n" + kTail;
    if (crlf) {
      // Only the surrounding text is converted, so the bytes under test, which may hold a line
      // feed of their own, reach the program unchanged.
      prefix = to_crlf(prefix);
      suffix = to_crlf(suffix);
    }
    TempDir work;
    write_bytes(work.path() / "wyciag.mt940", prefix + c.bad + suffix);
    write_bytes(work.path() / "stary.json", "stare dane");
    // For offset 0 with LF ends, the position is 69 + 31 = 100 and the column 26 + 1 = 27. With CR
    // LF the three earlier line ends move the position to 103. continuation_after_character adds 2
    // to the position but 1 to the column, since its fault follows a two-byte letter.
    const std::string expected =
        decoding_error(static_cast<unsigned char>(c.bad[c.fault_at]), prefix.size() + c.fault_at, c.reason, 4,
                       characters(last_line) + 1 + characters(c.bad.substr(0, c.fault_at)));
    // The first run aims at a file that exists and the second at one that does not, so that both
    // can be looked at after the failures.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"wyciag.mt940", "stary.json"},
          std::vector<std::string>{"wyciag.mt940", "nowy.xml", "--format", "xml"}}) {
      const RunResult result = run_program(work.path(), "mt940conv", args);
      EXPECT_EQ(1, result.status);
      EXPECT_EQ("", result.out);
      EXPECT_EQ(platform_lines(expected), result.err);
    }
    EXPECT_EQ("stare dane", read_bytes(work.path() / "stary.json"));
    EXPECT_FALSE(fs::exists(work.path() / "nowy.xml"));
  }
}

// Names each test after its row, so that a failure shows the case in place of an index.
INSTANTIATE_TEST_SUITE_P(Classes, IllFormedUtf8, testing::ValuesIn(ill_formed_cases()),
                         [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

TEST(IllFormedUtf8Place, FaultAtTheFirstByteAfterAByteOrderMarkAndAfterAMegabyteLine) {
  struct Case {
    std::string bytes;
    std::string expected;
  };
  const std::string long_line(scaled(1'000'000), 'x');
  const Case cases[] = {
      {"\xFF:20:X\n", decoding_error(0xFF, 0, "invalid start byte", 1, 1)},
      {"\xEF\xBB\xBF\xFF", decoding_error(0xFF, 3, "invalid start byte", 1, 2)},
      {"\r\r\n\n\xC3", decoding_error(0xC3, 4, "unexpected end of data", 4, 1)},
      {kHead + ":86:" + long_line + "\xE9t\xE9\n",
       decoding_error(0xE9, kHead.size() + 4 + long_line.size(), "invalid continuation byte", 4,
                      5 + long_line.size())},
  };
  for (const Case& c : cases) {
    TempDir work;
    write_bytes(work.path() / "wyciag.mt940", c.bytes);
    const RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.json"});
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(platform_lines(c.expected), result.err);
    EXPECT_FALSE(fs::exists(work.path() / "wynik.json"));
  }
}

// --- NUL bytes and characters that XML cannot carry ------------------------------

TEST(NulBytes, NulInATitleIsEscapedInJsonAndRefusedByXml) {
  TempDir work;
  // The s suffix carries the NUL: without it the conversion to std::string would stop after the
  // first letter and test another title.
  write_bytes(work.path() / "wyciag.mt940", statement_with_title("a\0b"s));
  RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.json"});
  EXPECT_EQ(0, result.status) << result.err;
  EXPECT_EQ(platform_lines(json_with_title("a\\u0000b")), read_bytes(work.path() / "wynik.json"));

  result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.xml", "--format", "xml"});
  EXPECT_EQ(2, result.status);
  EXPECT_EQ("", result.out);
  // The column is left open and only the two ends of the message are fixed, so the check does not
  // depend on how much XML precedes the title.
  EXPECT_TRUE(result.err.starts_with("Nieoczekiwany błąd: not well-formed (invalid token): line 1, column "))
      << result.err;
  EXPECT_TRUE(result.err.ends_with(platform_lines("(U+0000 in <ustrd>)\n"))) << result.err;
  EXPECT_FALSE(fs::exists(work.path() / "wynik.xml"));
}

TEST(NulBytes, FileOfNulBytesHoldsNoStatement) {
  TempDir work;
  // NUL bytes are valid UTF-8, so decoding passes and the failure comes from the search for a
  // statement.
  write_bytes(work.path() / "zera.mt940", std::string(65536, '\0'));
  const RunResult result = run_program(work.path(), "mt940conv", {"zera.mt940", "wynik.json"});
  EXPECT_EQ(1, result.status);
  EXPECT_EQ(platform_lines("Błąd parsowania: Nie znaleziono żadnych wyciągów w pliku\n"), result.err);
  EXPECT_FALSE(fs::exists(work.path() / "wynik.json"));
}

TEST(NulBytes, NulBetweenTagsIsPartOfTheTagBefore) {
  TempDir work;
  // The first NUL is on a line of its own after :20:, the second is inside the account, and the
  // third comes directly after NTRF, where it becomes the first character of the reference.
  write_bytes(work.path() / "wyciag.mt940", ":20:X\n\0\n:25:A\0B\n:61:240315C1,00NTRF\0REF\n"s);
  const RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.json"});
  EXPECT_EQ(0, result.status) << result.err;
  const std::string json = read_bytes(work.path() / "wynik.json");
  EXPECT_NE(std::string::npos, json.find("\"acctId\": \"A\\u0000B\"")) << json;
  EXPECT_NE(std::string::npos, json.find("\"endToEndId\": \"\\u0000REF\"")) << json;
}

struct ForbiddenCase {
  char32_t code_point;
  std::string utf8;
  std::string json;  // as the JSON file writes it
};

// Gives 31 characters: U+0000 to U+001F without the three that XML 1.0 allows, then U+FFFE and
// U+FFFF.
std::vector<ForbiddenCase> forbidden_cases() {
  std::vector<ForbiddenCase> cases;
  for (char32_t cp = 0; cp < 0x20; ++cp) {
    if (cp == '\t' || cp == '\n' || cp == '\r') continue;
    // Room for a backslash, the letter u, four digits and the closing NUL, seven bytes in all.
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(cp));
    std::string json = cp == 0x08 ? "\\b" : cp == 0x0C ? "\\f" : escape;
    cases.push_back({cp, std::string(1, static_cast<char>(cp)), json});
  }
  cases.push_back({0xFFFE, "\xEF\xBF\xBE", "\xEF\xBF\xBE"});
  cases.push_back({0xFFFF, "\xEF\xBF\xBF", "\xEF\xBF\xBF"});
  return cases;
}

// Pads to four upper-case digits, so 0x0B gives U+000B, the form that the program's message uses.
std::string code_point_name(char32_t cp) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
  return name;
}

// White space among them (VT, FF, U+001C..U+001F) is joined into one space
// in a :86: text, so such a title reaches neither file; the account of tag
// 25 keeps every character.
bool is_detail_white_space(char32_t cp) { return cp == 0x0B || cp == 0x0C || (cp >= 0x1C && cp <= 0x1F); }

class XmlForbiddenCharacter : public testing::TestWithParam<ForbiddenCase> {};

TEST_P(XmlForbiddenCharacter, XmlFailsWithoutTouchingTheFileAndJsonSucceeds) {
  const ForbiddenCase& c = GetParam();
  struct Place {
    std::string statement;
    std::string element;
    // False only for white space in the title; the XML runs are then expected to succeed as well.
    bool reaches_output;
  };
  const Place places[] = {
      {statement_with_title("a" + c.utf8 + "b"), "ustrd", !is_detail_white_space(c.code_point)},
      {statement_with_account("PL" + c.utf8 + "00"), "acctId", true},
  };
  // Each place gets a folder of its own, so that output of the first cannot pass for output of the
  // second.
  for (const Place& place : places) {
    SCOPED_TRACE(place.element);
    TempDir work;
    write_bytes(work.path() / "wyciag.mt940", place.statement);
    write_bytes(work.path() / "stary.xml", "stare dane");

    RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.json"});
    EXPECT_EQ(0, result.status) << result.err;
    const std::string json = read_bytes(work.path() / "wynik.json");
    if (place.reaches_output) {
      // Includes the letters before the character, so a match shows that the character stands
      // right after them.
      const std::string key = place.element == "ustrd" ? "\"ustrd\": \"a" : "\"acctId\": \"PL";
      EXPECT_NE(std::string::npos, json.find(key + c.json)) << json;
    } else {
      EXPECT_NE(std::string::npos, json.find("\"ustrd\": \"a b\"")) << json;
    }

    for (const char* output : {"wynik.xml", "stary.xml"}) {
      result = run_program(work.path(), "mt940conv", {"wyciag.mt940", output, "--format", "xml"});
      if (!place.reaches_output) {
        EXPECT_EQ(0, result.status) << result.err;
        EXPECT_NE(std::string::npos, read_bytes(work.path() / output).find("<ustrd>a b</ustrd>"));
        continue;
      }
      EXPECT_EQ(2, result.status);
      EXPECT_EQ("", result.out);
      EXPECT_TRUE(result.err.starts_with("Nieoczekiwany błąd: not well-formed (invalid token): line 1, column "))
          << result.err;
      EXPECT_TRUE(result.err.ends_with(
          platform_lines("(" + code_point_name(c.code_point) + " in <" + place.element + ">)\n")))
          << result.err;
    }
    if (place.reaches_output) {
      EXPECT_FALSE(fs::exists(work.path() / "wynik.xml"));
      EXPECT_EQ("stare dane", read_bytes(work.path() / "stary.xml"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryOne, XmlForbiddenCharacter, testing::ValuesIn(forbidden_cases()),
                         [](const testing::TestParamInfo<ForbiddenCase>& info) {
                           // The letter u and hex digits keep to what a test name may contain;
                           // U+FFFE becomes ufffe.
                           char name[16];
                           std::snprintf(name, sizeof name, "u%04x", static_cast<unsigned>(info.param.code_point));
                           return std::string(name);
                         });

// --- Large inputs --------------------------------------------------------------------

TEST(LargeInput, MegabyteLineAsTitleInBothFormats) {
  // Built from a phrase of 21 bytes without white space, so the joining of white space cannot
  // change it. At full size the loop stops at 1'000'020 bytes, the first multiple of 21 that
  // reaches the target.
  std::string title;
  title.reserve(scaled(1'000'000));
  while (title.size() < scaled(1'000'000)) title += "Zapłata-za-fakturę/";
  TempDir work;
  write_bytes(work.path() / "wyciag.mt940", statement_with_title(title));
  RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.json"});
  EXPECT_EQ(0, result.status) << result.err;
  EXPECT_EQ(platform_lines(json_with_title(title)), read_bytes(work.path() / "wynik.json"));

  result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.xml", "--format", "xml"});
  EXPECT_EQ(0, result.status) << result.err;
  // Searches for the whole element with both tags, so a title that was cut short would not match.
  EXPECT_NE(std::string::npos, read_bytes(work.path() / "wynik.xml").find("<ustrd>" + title + "</ustrd>\n"));
}

TEST(LargeInput, MegabyteLineWithoutLineFeedOrStatement) {
  TempDir work;
  // Every byte looks like the start of a tag, yet no tag is completed and no line ends; the run
  // must still finish with the ordinary message.
  write_bytes(work.path() / "jedna.mt940", std::string(scaled(1'000'000), ':'));
  const RunResult result = run_program(work.path(), "mt940conv", {"jedna.mt940", "wynik.json"});
  EXPECT_EQ(1, result.status);
  EXPECT_EQ(platform_lines("Błąd parsowania: Nie znaleziono żadnych wyciągów w pliku\n"), result.err);
}

TEST(LargeInput, HundredThousandContinuationLinesOfOneDetailText) {
  const std::size_t lines = scaled(100'000);
  std::string text = kHead + ":61:240315C1,00NTRFREF\n:86:020 tyt: początek\n";
  std::string title = "początek";
  for (std::size_t i = 0; i < lines; ++i) {
    // Blanks in front, a tab, a blank behind and a line end surround the words; in the title each
    // such run must come out as one space, so the first of these lines adds " wiersz 0".
    text += "  wiersz\t" + std::to_string(i) + " \n";
    title += " wiersz " + std::to_string(i);
  }
  text += kTail;
  TempDir work;
  write_bytes(work.path() / "wyciag.mt940", text);
  const RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.json"});
  EXPECT_EQ(0, result.status) << result.err;
  EXPECT_EQ(success_lines(1, "wynik.json"), result.out);
  EXPECT_EQ(platform_lines(json_with_title(title)), read_bytes(work.path() / "wynik.json"));
}

TEST(LargeInput, TenMillionEmptyLinesChangeNothing) {
  const std::size_t half = scaled(10'000'000) / 2;
  const std::string plain = statement_with_title("Zapłata");
  // At full size, 5'000'000 line feeds go before the first tag and as many between the detail text
  // and the closing balance, where they must add nothing to the title.
  const std::string padded = std::string(half, '\n') + kHead + ":61:240315C1,00NTRFREF\n:86:020 tyt: Zapłata\n" +
                             std::string(half, '\n') + kTail;
  TempDir work;
  write_bytes(work.path() / "zwykly.mt940", plain);
  write_bytes(work.path() / "puste.mt940", padded);
  for (const char* format : {"json", "xml"}) {
    SCOPED_TRACE(format);
    RunResult result = run_program(work.path(), "mt940conv", {"zwykly.mt940", "zwykly.out", "--format", format});
    // Ends the test on failure, since the file written here is the reference for the padded input.
    ASSERT_EQ(0, result.status) << result.err;
    result = run_program(work.path(), "mt940conv", {"puste.mt940", "puste.out", "--format", format});
    EXPECT_EQ(0, result.status) << result.err;
    EXPECT_EQ(success_lines(1, "puste.out"), result.out);
    EXPECT_EQ(read_bytes(work.path() / "zwykly.out"), read_bytes(work.path() / "puste.out"));
  }
}

// A statement with a million transactions, each with its own amount,
// references and details; the whole output is compared, transaction by
// transaction.
class MillionTransactions : public testing::Test {
 protected:
  // The input writes the same amount with a comma and two decimals; the program writes it with a
  // point and no closing zero, so 7,50 comes out as 7.5.
  static std::string amount(std::size_t i) { return std::to_string(i) + ".5"; }

  static std::string input(std::size_t count) {
    std::string text = kHead;
    // A starting estimate: the first transaction takes 69 bytes, but its number appears five
    // times, so one with six digits takes 94 and the string grows further.
    text.reserve(count * 70);
    for (std::size_t i = 1; i <= count; ++i) {
      const std::string n = std::to_string(i);
      // The number goes into the amount, both references and both details, so a value that slipped
      // to a neighbouring transaction would show. REF and its number come out as endToEndId, the
      // part after the slashes as instrId.
      text += ":61:2403150315C" + n + ",50NTRFREF" + n + "//B" + n + "\n:86:020 tyt: Przelew " + n +
              "; dla: Firma " + n + "\n";
    }
    return text + kTail;
  }

  // Leaves out the comma and line end after the brace, because expect_document adds them between
  // entries but not after the last.
  static std::string json_entry(std::size_t i) {
    const std::string n = std::to_string(i);
    return "      {\n        \"date\": \"2024-03-15\",\n        \"sd\": \"C\",\n        \"amt\": " + amount(i) +
           ",\n        \"name\": \"Firma " + n + "\",\n        \"ustrd\": \"Przelew " + n +
           "\",\n        \"bnkCode\": \"020\",\n        \"endToEndId\": \"REF" + n +
           "\",\n        \"instrId\": \"B" + n + "\"\n      }";
  }

  // Ends with its own line feed, so the XML test passes an empty separator.
  static std::string xml_entry(std::size_t i) {
    const std::string n = std::to_string(i);
    return "    <ntry>\n      <date>2024-03-15</date>\n      <sd>C</sd>\n      <amt>" + amount(i) +
           "</amt>\n      <name>Firma " + n + "</name>\n      <ustrd>Przelew " + n +
           "</ustrd>\n      <bnkCode>020</bnkCode>\n      <endToEndId>REF" + n + "</endToEndId>\n      <instrId>B" +
           n + "</instrId>\n    </ntry>\n";
  }

  // Compares `file` with head, the entries and tail, without building the
  // whole expected document.
  template <class Entry>
  static void expect_document(const std::string& file, const std::string& head, std::size_t count, Entry entry,
                              const std::string& separator, const std::string& tail) {
    // Only the first 400 bytes are printed on failure, as the file can be very large.
    ASSERT_TRUE(file.starts_with(head)) << file.substr(0, 400);
    std::size_t pos = head.size();
    for (std::size_t i = 1; i <= count; ++i) {
      std::string expected = entry(i);
      if (i < count) expected += separator;
      // pos moves on only after a match, so it never passes the end of the file and compare cannot
      // throw for it; a file that ends early simply compares as different.
      if (file.compare(pos, expected.size(), expected) != 0) {
        // Stops at the first difference. After one missing transaction the later ones would differ
        // too, and the log would fill with them.
        FAIL() << "transaction " << i << " differs: " << file.substr(pos, expected.size());
      }
      pos += expected.size();
    }
    // Takes the whole rest of the file, so surplus entries or bytes after the tail make the check
    // fail.
    EXPECT_EQ(tail, file.substr(pos));
  }
};

TEST_F(MillionTransactions, JsonHoldsEveryTransactionInOrder) {
  const std::size_t count = scaled(1'000'000);
  TempDir work;
  write_bytes(work.path() / "wyciag.mt940", input(count));
  const RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.json"});
  ASSERT_EQ(0, result.status) << result.err;
  EXPECT_EQ(success_lines(1, "wynik.json"), result.out);
  std::string file = read_bytes(work.path() / "wynik.json");
  // The expected pieces use LF alone, so the CR characters in the JSON of a Windows program are
  // removed first.
  if (windows_target()) file.erase(std::remove(file.begin(), file.end(), '\r'), file.end());
  expect_document(file,
                  "[\n  {\n    \"acctId\": \"PL00111122223333444455556666\",\n    \"date\": \"2024-03-15\",\n"
                  "    \"openBal\": 1000.0,\n    \"closeBal\": 1000.0,\n    \"currency\": \"PLN\",\n"
                  "    \"ntry\": [\n",
                  count, json_entry, ",\n", "\n    ]\n  }\n]");
}

TEST_F(MillionTransactions, XmlHoldsEveryTransactionInOrder) {
  const std::size_t count = scaled(1'000'000);
  TempDir work;
  write_bytes(work.path() / "wyciag.mt940", input(count));
  const RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.xml", "--format", "xml"});
  ASSERT_EQ(0, result.status) << result.err;
  // Compared without removing CR, so the XML file is expected to have LF line ends on every
  // target. The empty separator fits entries that end their own last line.
  expect_document(read_bytes(work.path() / "wynik.xml"),
                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Statements>\n  <Statement>\n"
                  "    <acctId>PL00111122223333444455556666</acctId>\n    <date>2024-03-15</date>\n"
                  "    <openBal>1000.0</openBal>\n    <closeBal>1000.0</closeBal>\n    <currency>PLN</currency>\n",
                  count, xml_entry, "", "  </Statement>\n</Statements>\n");
}

// --- Repeated separators ---------------------------------------------------------------

TEST(RepeatedSeparators, HundredThousandStatementsEachAfterItsSeparator) {
  const std::size_t count = scaled(100'000);
  std::string text;
  // Tag 20 alone is enough for a statement, and the dash line with the underscore line closes it,
  // so S0, S1 and the rest must not run together.
  for (std::size_t i = 0; i < count; ++i) text += ":20:S" + std::to_string(i) + "\n-\n_\n";
  TempDir work;
  write_bytes(work.path() / "wyciag.mt940", text);
  RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.json"});
  EXPECT_EQ(0, result.status) << result.err;
  EXPECT_EQ(success_lines(count, "wynik.json"), result.out);
  // Shows that the statements are really in the file, each without transactions, and are not just
  // counted in the console text.
  EXPECT_EQ(count, count_of(read_bytes(work.path() / "wynik.json"), "\"ntry\": []"));

  result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.xml", "--format", "xml"});
  EXPECT_EQ(0, result.status) << result.err;
  EXPECT_EQ(count, count_of(read_bytes(work.path() / "wynik.xml"), "  <Statement/>\n"));
}

TEST(RepeatedSeparators, SeparatorsWithoutStatementsAroundOne) {
  const std::size_t count = scaled(1'000'000);
  struct Case {
    const char* name;
    std::string repeated;
  };
  // The variants change the number of dashes and underscores, the blanks between them and the line
  // ends; none may count as a statement or add text to a title.
  const Case cases[] = {
      {"dash line and underscore line", "-\n_\n"},
      {"two dashes, blank lines, two underscores", "--\n \n\t\n__\n"},
      {"underscore lines only", "_\n"},
      {"blank lines and spaces between", "-\n\n  \n\n _ \n"},
      {"separator with CR LF", "-\r\n_\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    text.reserve(count * c.repeated.size() * 2 + 200);
    for (std::size_t i = 0; i < count; ++i) text += c.repeated;
    TempDir work;
    write_bytes(work.path() / "tylko.mt940", text);
    // Separators alone hold no statement, so this run must fail before the same text is put around
    // a real one.
    RunResult result = run_program(work.path(), "mt940conv", {"tylko.mt940", "wynik.json"});
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(platform_lines("Błąd parsowania: Nie znaleziono żadnych wyciągów w pliku\n"), result.err);

    // The copy in front must not hide the first tag, and the copy behind must not change the
    // closing balance: the output has to equal that of the statement by itself.
    write_bytes(work.path() / "wyciag.mt940", text + statement_with_title("Zapłata") + text);
    result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.json"});
    EXPECT_EQ(0, result.status) << result.err;
    EXPECT_EQ(success_lines(1, "wynik.json"), result.out);
    EXPECT_EQ(platform_lines(json_with_title("Zapłata")), read_bytes(work.path() / "wynik.json"));
  }
}

TEST(RepeatedSeparators, MegabyteRunsOfDashesAndUnderscores) {
  const std::size_t size = scaled(1'000'000);
  // A run of dashes before the underscore line: the separator takes the last
  // two and the clean-up the rest, so the statement keeps its title.
  std::string text = kHead + ":61:240315C1,00NTRFREF\n:86:020 tyt: Zapłata\n" + kTail + std::string(size, '-') +
                     "\n_" + std::string(size, '_') + "\n" + statement_with_title("Druga") +
                     std::string(size, '-') + std::string(size, '_');
  TempDir work;
  write_bytes(work.path() / "wyciag.mt940", text);
  const RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.json"});
  EXPECT_EQ(0, result.status) << result.err;
  // Two, because the run between the statements separates them, while the run at the end, with no
  // line break between its dashes and underscores, opens no third.
  EXPECT_EQ(success_lines(2, "wynik.json"), result.out);
  const std::string json = read_bytes(work.path() / "wynik.json");
  EXPECT_NE(std::string::npos, json.find("\"ustrd\": \"Zapłata\""));
  EXPECT_NE(std::string::npos, json.find("\"ustrd\": \"Druga\""));
}

// --- Input paths -------------------------------------------------------------------------

TEST(InputPath, DirectoryDevNullAndDeviceError) {
  SKIP_UNLESS_POSIX_FILES();
  TempDir work;
  fs::create_directory(work.path() / "katalog");
  struct Case {
    std::string input;
    std::string error;
  };
  // The middle part of a read error is the system's own error text. /dev/null opens and reads as
  // an empty file, so it fails for want of a statement and not as a read error.
  const Case cases[] = {
      {"katalog", "Błąd parsowania: Błąd odczytu pliku: Is a directory: 'katalog'\n"},
      {"/dev/null", "Błąd parsowania: Nie znaleziono żadnych wyciągów w pliku\n"},
      // Reading a process's own memory at offset 0 fails after the file has
      // opened: a read failure that no permission bit can fake or lift.
      {"/proc/self/mem", "Błąd parsowania: Błąd odczytu pliku: Input/output error: '/proc/self/mem'\n"},
  };
  for (const Case& c : cases) {
    const RunResult result = run_program(work.path(), "mt940conv", {c.input, "wynik.json"});
    EXPECT_EQ(1, result.status) << c.input;
    EXPECT_EQ(c.error, result.err);
    EXPECT_EQ("", result.out);
  }
  // Lists the whole folder: only the entry made above may be there, so the failed runs left
  // neither wynik.json nor a file by another name.
  EXPECT_EQ(std::vector<fs::path>{work.path() / "katalog"},
            std::vector<fs::path>(fs::directory_iterator(work.path()), fs::directory_iterator()));
}

TEST(InputPath, NameTooLongAndSymbolicLinkLoop) {
  SKIP_UNLESS_POSIX_FILES();
  TempDir work;
  // The link names itself as its target, so following it never reaches a file.
  fs::create_symlink("petla", work.path() / "petla");
  // Longer than the 255 bytes that common Linux file systems allow for a name and the 4096 that
  // Linux allows for a path.
  const std::string long_name(5000, 'a');
  struct Case {
    std::string input;
    std::string error;
  };
  const Case cases[] = {
      {long_name, "Błąd parsowania: Błąd odczytu pliku: File name too long: '" + long_name + "'\n"},
      {"petla", "Błąd parsowania: Błąd odczytu pliku: Too many levels of symbolic links: 'petla'\n"},
  };
  for (const Case& c : cases) {
    const RunResult result = run_program(work.path(), "mt940conv", {c.input, "wynik.json"});
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(c.error, result.err);
  }
  EXPECT_FALSE(fs::exists(work.path() / "wynik.json"));
}

TEST(InputPath, FifoIsReadToItsEnd) {
  SKIP_UNLESS_POSIX_FILES();
  TempDir work;
  // Larger than a pipe's buffer, so that the reader must wait for more.
  std::string title;
  while (title.size() < 300'000) title += "Zapłata ";
  // White space at the end of a detail text is dropped, so the last space must not be in the
  // expected title either.
  title.pop_back();
  const std::string statement = statement_with_title(title);
  ASSERT_EQ(0, ::mkfifo((work.path() / "kolejka").c_str(), 0600));
  // A second thread has to write, because opening a FIFO normally waits for the other end, and
  // this thread is waiting for the program.
  std::thread writer(feed_fifo, work.path() / "kolejka", statement);
  const RunResult result = run_program(work.path(), "mt940conv", {"kolejka", "wynik.json"});
  // Joined before the checks: destroying a std::thread that is still joinable would end the whole
  // test process.
  writer.join();
  EXPECT_EQ(0, result.status) << result.err;
  EXPECT_EQ(success_lines(1, "wynik.json"), result.out);
  EXPECT_EQ(json_with_title(title), read_bytes(work.path() / "wynik.json"));
}

TEST(InputPath, FifoWithIllFormedUtf8IsDescribedWithoutASecondRead) {
  SKIP_UNLESS_POSIX_FILES();
  TempDir work;
  ASSERT_EQ(0, ::mkfifo((work.path() / "kolejka").c_str(), 0600));
  std::thread writer(feed_fifo, work.path() / "kolejka", ":20:X\r\n:86:ab\xC5");
  const RunResult result = run_program(work.path(), "mt940conv", {"kolejka", "wynik.json"});
  writer.join();
  EXPECT_EQ(1, result.status);
  EXPECT_EQ(decoding_error(0xC5, 13, "unexpected end of data", 2, 7), result.err);
  EXPECT_FALSE(fs::exists(work.path() / "wynik.json"));
}

// A folder for a test's files that every user may enter, so that the
// program can run as another user in it.
void open_to_all(const fs::path& folder) {
  // Replaces the mode with 0755: other users may list and enter the folder but not write to it.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
}

TEST(InputPath, UnreadableFile) {
  SKIP_UNLESS_POSIX_FILES();
  TempDir work;
  write_bytes(work.path() / "zablokowany.mt940", statement_with_title("Zapłata"));
  fs::permissions(work.path() / "zablokowany.mt940", fs::perms::none);
  RunResult result;
  // The effective user decides, since an empty mode blocks reading for an ordinary user but not
  // for root.
  if (::geteuid() != 0) {
    result = run_program(work.path(), "mt940conv", {"zablokowany.mt940", "wynik.json"});
  } else {
    // Root reads every file: run the program as the user "nobody" through
    // setpriv, by a runner script that the test writes.
    if (std::getenv("MT940CONV_RUNNER")) GTEST_SKIP() << "running as root under a runner already";
    if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "running as root and /usr/bin/setpriv is missing";
    TempDir scripts;
    open_to_all(scripts.path());
    // The program must be able to enter its working folder after the change of user, so that the
    // refusal comes from the statement file itself.
    open_to_all(work.path());
    const fs::path runner = scripts.path() / "as-nobody";
    // exec puts setpriv, and then the program, in place of the shell, so the program's own status
    // comes back. The quoted argument list keeps an argument with spaces in one piece.
    write_bytes(runner, "#!/bin/sh\nexec /usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups \"$@\"\n");
    fs::permissions(runner, fs::perms::owner_all);
    ::setenv("MT940CONV_RUNNER", runner.c_str(), 1);
    // The variable is set for this one run and removed before a skip or a check can end the test,
    // so later tests do not pick up the script.
    result = run_program(work.path(), "mt940conv", {"zablokowany.mt940", "wynik.json"});
    ::unsetenv("MT940CONV_RUNNER");
    // Status 1 is the result under test; another status together with setpriv in the error text is
    // taken as a failed change of user.
    if (result.status != 1 && result.err.find("setpriv") != std::string::npos) {
      GTEST_SKIP() << "cannot run the program as nobody: " << result.err;
    }
  }
  EXPECT_EQ(1, result.status);
  EXPECT_EQ("Błąd parsowania: Błąd odczytu pliku: Permission denied: 'zablokowany.mt940'\n", result.err);
  EXPECT_FALSE(fs::exists(work.path() / "wynik.json"));
}

// Declared ahead because SameFileAsTheInput uses it before its definition.
std::string statements_of_size(std::size_t bytes);

// --- Output paths -------------------------------------------------------------------------

TEST(OutputPath, DirectoryOrMissingFolderWritesNothing) {
  SKIP_UNLESS_POSIX_FILES();
  for (const char* format : {"json", "xml"}) {
    SCOPED_TRACE(format);
    TempDir work;
    write_bytes(work.path() / "wyciag.mt940", statement_with_title("Zapłata"));
    fs::create_directory(work.path() / "wynik");
    struct Case {
      std::string output;
      std::string error;
    };
    // A folder as the target, a missing parent, a parent that is a file and a name that is too
    // long. The status is 2 and not 1, because the statement itself was read without error.
    const Case cases[] = {
        {"wynik", "Nieoczekiwany błąd: Is a directory: 'wynik'\n"},
        {"brak/wynik.out", "Nieoczekiwany błąd: No such file or directory: 'brak/wynik.out'\n"},
        {"wyciag.mt940/wynik.out", "Nieoczekiwany błąd: Not a directory: 'wyciag.mt940/wynik.out'\n"},
        {std::string(5000, 'b'), "Nieoczekiwany błąd: File name too long: '" + std::string(5000, 'b') + "'\n"},
    };
    for (const Case& c : cases) {
      const RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", c.output, "--format", format});
      EXPECT_EQ(2, result.status);
      EXPECT_EQ("", result.out);
      EXPECT_EQ(c.error, result.err);
    }
    EXPECT_TRUE(fs::is_empty(work.path() / "wynik"));
    EXPECT_FALSE(fs::exists(work.path() / "brak"));
    EXPECT_EQ(1u, snapshot(work.path()).size());
  }
}

// The input is read whole before the output is written, so the output may
// replace the input itself, by any name.
TEST(OutputPath, SameFileAsTheInput) {
  SKIP_UNLESS_POSIX_FILES();
  const std::string statement = statements_of_size(3'000'000);
  for (const char* format : {"json", "xml"}) {
    SCOPED_TRACE(format);
    TempDir work;
    write_bytes(work.path() / "wyciag.mt940", statement);
    ASSERT_EQ(0, run_program(work.path(), "mt940conv", {"wyciag.mt940", "oczekiwany.out", "--format", format}).status);
    const std::string expected = read_bytes(work.path() / "oczekiwany.out");
    // The same file by its plain name, by a path with a dot, through a symbolic link and through a
    // hard link.
    for (const char* output : {"wyciag.mt940", "./wyciag.mt940", "dowiazanie", "twarde"}) {
      SCOPED_TRACE(output);
      // The run before has replaced the statement with its own output, so the input is written
      // anew for each name.
      write_bytes(work.path() / "wyciag.mt940", statement);
      // Creating a link fails where its name is taken. In the first round there is nothing to
      // remove, and fs::remove just returns false.
      fs::remove(work.path() / "dowiazanie");
      fs::remove(work.path() / "twarde");
      fs::create_symlink("wyciag.mt940", work.path() / "dowiazanie");
      fs::create_hard_link(work.path() / "wyciag.mt940", work.path() / "twarde");
      const RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", output, "--format", format});
      EXPECT_EQ(0, result.status) << result.err;
      EXPECT_EQ(success_lines(1, output), result.out);
      // Read by the input's name for the links too: output that replaced a link by renaming would
      // leave the statement here and fail this check.
      EXPECT_EQ(expected, read_bytes(work.path() / "wyciag.mt940"));
    }
  }
}

TEST(OutputPath, ReadOnlyLocation) {
  SKIP_UNLESS_POSIX_FILES();
  TempDir work;
  write_bytes(work.path() / "wyciag.mt940", statement_with_title("Zapłata"));
  fs::create_directory(work.path() / "tylko");
  std::string error;
  // Declared outside the branch so that the mount lasts through the runs, and after the folder
  // object, so that it is destroyed before it.
  std::unique_ptr<TmpfsMount> mount;
  if (::geteuid() != 0) {
    fs::permissions(work.path() / "tylko", fs::perms::owner_read | fs::perms::owner_exec);
    error = "Permission denied";
  } else {
    // Root ignores permission bits; a read-only file system stops it.
    mount = std::make_unique<TmpfsMount>(work.path() / "tylko", "size=64k,mode=0755");
    // make_read_only is tried only after a successful mount. Root may lack the right to mount, as
    // in many containers, and the test is then skipped.
    if (!mount->ok() || !mount->make_read_only()) {
      GTEST_SKIP() << "running as root and cannot mount a read-only tmpfs: " << mount->error();
    }
    error = "Read-only file system";
  }
  for (const char* format : {"json", "xml"}) {
    const RunResult result =
        run_program(work.path(), "mt940conv", {"wyciag.mt940", "tylko/wynik.out", "--format", format});
    EXPECT_EQ(2, result.status) << format;
    EXPECT_EQ("", result.out);
    EXPECT_EQ("Nieoczekiwany błąd: " + error + ": 'tylko/wynik.out'\n", result.err);
  }
  EXPECT_TRUE(fs::is_empty(work.path() / "tylko"));
}

// Statements whose output file is about `bytes` long in either format.
std::string statements_of_size(std::size_t bytes) {
  std::string text = kHead;
  // Takes the output to be about four times as long as the input: for 200'000 the loop stops once
  // the text has 50'000 bytes. There is one head and one tail, so the result is a single statement
  // whatever the size.
  for (std::size_t i = 0; text.size() * 4 < bytes; ++i) {
    text += ":61:240315C" + std::to_string(i) + ",00NTRFREF\n:86:020 tyt: Zapłata za fakturę " + std::to_string(i) +
            "\n";
  }
  return text + kTail;
}

// A full disk: every write to /dev/full fails. A small document is written
// only by the final flush when the file is closed, a larger one fails at a
// flush on the way.
TEST(FullDisk, DevFullFailsAtTheFinalFlushAndOnTheWay) {
  SKIP_UNLESS_POSIX_FILES();
  TempDir work;
  write_bytes(work.path() / "maly.mt940", statement_with_title("Zapłata"));
  write_bytes(work.path() / "duzy.mt940", statements_of_size(4'000'000));
  for (const char* input : {"maly.mt940", "duzy.mt940"}) {
    for (const char* format : {"json", "xml"}) {
      const RunResult result = run_program(work.path(), "mt940conv", {input, "/dev/full", "--format", format});
      EXPECT_EQ(2, result.status) << input << " " << format;
      EXPECT_EQ("", result.out);
      // The text is the same for both inputs, so a failure at the final flush must be reported
      // just like one in the middle of the document.
      EXPECT_EQ("Nieoczekiwany błąd: No space left on device: '/dev/full'\n", result.err);
    }
  }
}

#ifdef MT940_FAILING_CLOSE
// The data reaches the file system only when the file is closed, and close()
// fails (as on a network file system): the run must not report success.
// The preloaded library makes close() fail for names ending in
// "-close-fails".
TEST(FullDisk, FailureOfCloseItselfIsReported) {
  SKIP_UNLESS_POSIX_FILES();
  TempDir work;
  write_bytes(work.path() / "wyciag.mt940", statement_with_title("Zapłata"));
  // Copied into a string because setenv may invalidate the pointer that getenv returned. An unset
  // variable becomes an empty string.
  const std::string saved_preload = std::getenv("LD_PRELOAD") ? std::getenv("LD_PRELOAD") : "";
  const std::string saved_asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
  ::setenv("LD_PRELOAD", MT940_FAILING_CLOSE, 1);
  // A sanitizer build wants its runtime first among the loaded libraries.
  ::setenv("ASAN_OPTIONS", (saved_asan + (saved_asan.empty() ? "" : ":") + "verify_asan_link_order=0").c_str(), 1);
  // Results are collected first and checked after the environment has been restored, so a failing
  // check cannot leave the library preloaded.
  std::vector<RunResult> results;
  for (const char* format : {"json", "xml"}) {
    results.push_back(run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik-close-fails", "--format", format}));
  }
  // A control run: this name does not end in -close-fails, so it must succeed with the library
  // loaded.
  results.push_back(run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.json"}));
  // An empty saved value stands for a variable that was not set, so the variable is removed again
  // instead of being set to nothing.
  saved_preload.empty() ? ::unsetenv("LD_PRELOAD") : ::setenv("LD_PRELOAD", saved_preload.c_str(), 1);
  saved_asan.empty() ? ::unsetenv("ASAN_OPTIONS") : ::setenv("ASAN_OPTIONS", saved_asan.c_str(), 1);

  // Indexes 0 and 1 are the JSON and XML runs that must fail; index 2 is the control run.
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(2, results[i].status) << i;
    EXPECT_EQ("", results[i].out);
    EXPECT_EQ("Nieoczekiwany błąd: Input/output error: 'wynik-close-fails'\n", results[i].err);
  }
  EXPECT_EQ(0, results[2].status) << "the library changes nothing else: " << results[2].err;
}
#endif

// The output file is complete before the success lines are printed; when
// they cannot be printed, the file stays and the run ends with status 2.
TEST(ConsoleOutput, SuccessLinesThatCannotBeWritten) {
  SKIP_UNLESS_POSIX_FILES();
  if (std::getenv("MT940CONV_EXE") || std::getenv("MT940CONV_RUNNER")) GTEST_SKIP() << "runs MT940CONV_PATH itself";
  TempDir work;
  write_bytes(work.path() / "wyciag.mt940", statement_with_title("Zapłata"));
  ASSERT_EQ(0, run_program(work.path(), "mt940conv", {"wyciag.mt940", "oczekiwany.json"}).status);

  // O_CLOEXEC keeps this descriptor from staying open in the started program under its own number.
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  int pipe_ends[2];
  ASSERT_EQ(0, ::pipe2(pipe_ends, O_CLOEXEC));
  ::close(pipe_ends[0]);  // nobody reads: writing gives a broken pipe
  struct Case {
    int fd;
    std::string error;
  };
  // Both messages name standard output in place of a file. Broken pipe can be reported only if
  // SIGPIPE does not end the program at the write.
  const Case cases[] = {
      {full, "Nieoczekiwany błąd: standard output: No space left on device\n"},
      {pipe_ends[1], "Nieoczekiwany błąd: standard output: Broken pipe\n"},
  };
  for (const Case& c : cases) {
    // Removed so that the file compared below comes from this run and not from an earlier one.
    fs::remove(work.path() / "wynik.json");
    const RunResult result = run_with_stdout(work.path(), c.fd, "mt940conv", {"wyciag.mt940", "wynik.json"});
    EXPECT_EQ(2, result.status);
    EXPECT_EQ(c.error, result.err);
    EXPECT_EQ(read_bytes(work.path() / "oczekiwany.json"), read_bytes(work.path() / "wynik.json"));
  }
  ::close(full);
  ::close(pipe_ends[1]);
}

// A small tmpfs that fills up part way: the document stops where the space
// ended, the run ends with status 2, and what is left is the start of the
// complete document.
TEST(FullDisk, SmallFileSystemLeavesTheStartOfTheDocument) {
  SKIP_UNLESS_POSIX_FILES();
  TempDir work;
  fs::create_directory(work.path() / "pelny");
  TmpfsMount mount(work.path() / "pelny", "size=64k");
  if (!mount.ok()) GTEST_SKIP() << "cannot mount a small tmpfs: " << mount.error();
  // 200 kB goes out at the final flush, 3 MB also at flushes on the way.
  for (const std::size_t size : {200'000, 3'000'000}) {
    write_bytes(work.path() / "wyciag.mt940", statements_of_size(size));
    for (const char* format : {"json", "xml"}) {
      SCOPED_TRACE(std::string(format) + " of about " + std::to_string(size) + " bytes");
      RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "pelny.out", "--format", format});
      // The run into the ordinary folder must succeed, since its file is the complete document
      // that the cut one is measured against.
      ASSERT_EQ(0, result.status) << result.err;
      const std::string complete = read_bytes(work.path() / "pelny.out");

      result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "pelny/wynik.out", "--format", format});
      EXPECT_EQ(2, result.status);
      EXPECT_EQ("", result.out);
      EXPECT_EQ("Nieoczekiwany błąd: No space left on device: 'pelny/wynik.out'\n", result.err);
      const std::string left = read_bytes(work.path() / "pelny" / "wynik.out");
      // Strictly shorter: a complete file here would mean that the space never ran out.
      EXPECT_LT(left.size(), complete.size());
      EXPECT_TRUE(complete.starts_with(left));
      // Gives the space back, so that the next run starts on an empty tmpfs.
      fs::remove(work.path() / "pelny" / "wynik.out");
    }
  }
}

// A file-size limit (ulimit -f): a write beyond it fails like any other
// write instead of ending the program with SIGXFSZ, and what is left is the
// start of the complete document.
TEST(FullDisk, FileSizeLimitIsAWriteFailure) {
  SKIP_UNLESS_POSIX_FILES();
  TempDir work;
  // 65'536 bytes, well below even the smaller document of about 200'000, so both sizes run into
  // it.
  constexpr rlim_t kLimit = 64 * 1024;
  for (const std::size_t size : {200'000, 3'000'000}) {
    write_bytes(work.path() / "wyciag.mt940", statements_of_size(size));
    for (const char* format : {"json", "xml"}) {
      SCOPED_TRACE(std::string(format) + " of about " + std::to_string(size) + " bytes");
      RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "pelny.out", "--format", format});
      ASSERT_EQ(0, result.status) << result.err;
      const std::string complete = read_bytes(work.path() / "pelny.out");

      // The limit is inherited by the program; this process writes no file
      // while it holds.
      rlimit saved{};
      ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &saved));
      rlimit limited = saved;
      // Only the soft limit is lowered. A process without privileges could not raise a lowered
      // hard limit again, and the restoring call below would fail.
      limited.rlim_cur = kLimit;
      ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &limited));
      result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.out", "--format", format});
      // Restored before the checks, so that neither a failed assertion nor a later write of this
      // process meets the limit.
      ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &saved));

      EXPECT_EQ(2, result.status);
      EXPECT_EQ("", result.out);
      EXPECT_EQ("Nieoczekiwany błąd: File too large: 'wynik.out'\n", result.err);
      const std::string left = read_bytes(work.path() / "wynik.out");
      // May equal the limit, because a write that crosses it can still store the part that fits.
      EXPECT_LE(left.size(), kLimit);
      EXPECT_TRUE(complete.starts_with(left));
      // Removed so that the next run cannot pass on bytes left by this one.
      fs::remove(work.path() / "wynik.out");
    }
  }
}

}  // namespace
}  // namespace e2e
