// Hostile input, end to end (see hostile_input.h): ill-formed UTF-8 of every
// class, NUL bytes, and characters that XML cannot carry.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "hostile_input.h"
#include "process.h"

namespace e2e {
namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;

// Feeds the converter statement bytes that break UTF-8 or that XML cannot hold, and checks exit
// status, console text and the files left behind. ill_formed_cases and forbidden_cases build the
// tables behind two parameterized tests; plain tests add NUL bytes and faults at the edges of a
// file. The input goes into a fresh TempDir, the program runs there as its own process, and the
// expected position or text is worked out from the same strings that made the input. A parse
// failure ends with status 1, an XML export failure with 2.
std::string statement_with_account(const std::string& account) {
  return ":20:WYCIAG/1\n:25:" + account + "\n:60F:C240315PLN1000,00\n:61:240315C1,00NTRFREF\n" + kTail;
}

// --- Ill-formed UTF-8 ----------------------------------------------------------

struct Utf8Case {
  // Becomes the last part of the test's name, so GoogleTest needs it to be unique in the table and
  // made of letters, digits and underscores.
  std::string name;
  std::string bad;       // the bytes put into an otherwise valid statement
  // Supplies the reported byte, the shift of its position and the characters that precede it in
  // the column. Only continuation_after_character has it above 0: C5 82 is a whole letter, and A9
  // at offset 2 is the fault.
  std::size_t fault_at;  // offset of the reported byte within `bad`
  const char* reason;
  // Truncated sequences need this: with a line feed after it, C5 would be an invalid continuation
  // and no longer an unexpected end.
  bool at_end_of_file;  // `bad` ends the file; otherwise a :61: line follows
};

// The reason depends on how far a sequence gets. A byte that can begin nothing is an invalid
// start; a valid lead with a wrong follower is an invalid continuation, reported at the lead; a
// correct but short sequence at the end of the file is an unexpected end. E0 must be followed by
// A0 to BF, so E0 80 AF fails at E0, while E0 A0 at the end only lacks data.
std::vector<Utf8Case> ill_formed_cases() {
  constexpr const char* start = "invalid start byte";
  constexpr const char* continuation = "invalid continuation byte";
  constexpr const char* end = "unexpected end of data";
  // Some literals stand in two pieces, such as C5 and A, because a hex escape takes in every hex
  // digit that follows it, and A is one.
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
      {"truncated_2_before_ascii",
       "\xC5"
       "A",
       0, continuation, false},
      {"truncated_3_before_line_feed", "\xE2\x82\n", 0, continuation, false},
      {"truncated_4_before_ascii",
       "\xF0\x9F\x98"
       "A",
       0, continuation, false},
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
    cases.push_back({name, std::string(1, static_cast<char>(byte)) + "A", 0, start, false});
  }
  return cases;
}

// Characters (not bytes) of well-formed UTF-8.
std::size_t characters(std::string_view text) {
  std::size_t count = 0;
  // A continuation byte has the form 10xxxxxx, so masking it with C0 leaves 80 and adds 0; ż,
  // stored as C5 BC, adds 1 in total.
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
    // Kept apart from the prefix because the column counts this line only. It has 26 characters in
    // 31 bytes, so a fault right after it is in column 27.
    const std::string last_line = ":86:020 tyt: Zapłata żółć ";
    std::string prefix = kHead + last_line;
    std::string suffix = c.at_end_of_file ? "" : "\n:61:240315C1,00NTRF\n" + kTail;
    // The bad bytes are left out of the conversion: E2 82 followed by a bare line feed must reach
    // the program as it stands.
    if (crlf) {
      prefix = to_crlf(prefix);
      suffix = to_crlf(suffix);
    }
    TempDir work;
    write_bytes(work.path() / "wyciag.mt940", prefix + c.bad + suffix);
    write_bytes(work.path() / "stary.json", "stare dane");
    const std::string expected =
        decoding_error(static_cast<unsigned char>(c.bad[c.fault_at]), prefix.size() + c.fault_at, c.reason, 4,
                       characters(last_line) + 1 + characters(c.bad.substr(0, c.fault_at)));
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

INSTANTIATE_TEST_SUITE_P(Classes, IllFormedUtf8, testing::ValuesIn(ill_formed_cases()),
                         [](const testing::TestParamInfo<Utf8Case>& case_info) { return case_info.param.name; });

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
       decoding_error(0xE9, kHead.size() + 4 + long_line.size(), "invalid continuation byte", 4, 5 + long_line.size())},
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
  // The s suffix keeps the NUL inside the string; a plain literal would be cut off at it on
  // conversion to std::string.
  write_bytes(work.path() / "wyciag.mt940", statement_with_title("a\0b"s));
  RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.json"});
  EXPECT_EQ(0, result.status) << result.err;
  EXPECT_EQ(platform_lines(json_with_title("a\\u0000b")), read_bytes(work.path() / "wynik.json"));

  // The same input must fail as XML, since XML 1.0 cannot carry U+0000 even as a character
  // reference.
  result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.xml", "--format", "xml"});
  EXPECT_EQ(2, result.status);
  EXPECT_EQ("", result.out);
  EXPECT_TRUE(result.err.starts_with("Nieoczekiwany błąd: not well-formed (invalid token): line 1, column "))
      << result.err;
  EXPECT_TRUE(result.err.ends_with(platform_lines("(U+0000 in <ustrd>)\n"))) << result.err;
  EXPECT_FALSE(fs::exists(work.path() / "wynik.xml"));
}

TEST(NulBytes, FileOfNulBytesHoldsNoStatement) {
  TempDir work;
  write_bytes(work.path() / "zera.mt940", std::string(65536, '\0'));
  const RunResult result = run_program(work.path(), "mt940conv", {"zera.mt940", "wynik.json"});
  EXPECT_EQ(1, result.status);
  EXPECT_EQ(platform_lines("Błąd parsowania: Nie znaleziono żadnych wyciągów w pliku\n"), result.err);
  EXPECT_FALSE(fs::exists(work.path() / "wynik.json"));
}

TEST(NulBytes, NulBetweenTagsIsPartOfTheTagBefore) {
  TempDir work;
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

// Yields 31 cases: the 32 controls below U+0020 without tab, line feed and carriage return, which
// XML 1.0 allows, plus U+FFFE and U+FFFF.
std::vector<ForbiddenCase> forbidden_cases() {
  std::vector<ForbiddenCase> cases;
  for (char32_t cp = 0; cp < 0x20; ++cp) {
    if (cp == '\t' || cp == '\n' || cp == '\r') continue;
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(cp));
    std::string json = cp == 0x08 ? "\\b" : cp == 0x0C ? "\\f" : escape;
    cases.push_back({cp, std::string(1, static_cast<char>(cp)), json});
  }
  // JSON needs no escape for these two, so the expected text is the same three bytes as the input.
  cases.push_back({0xFFFE, "\xEF\xBF\xBE", "\xEF\xBF\xBE"});
  cases.push_back({0xFFFF, "\xEF\xBF\xBF", "\xEF\xBF\xBF"});
  return cases;
}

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
    bool reaches_output;
  };
  // For U+000B the title comes out as "a b" and XML succeeds, while the same character in the
  // account makes XML fail.
  const Place places[] = {
      {statement_with_title("a" + c.utf8 + "b"), "ustrd", !is_detail_white_space(c.code_point)},
      {statement_with_account("PL" + c.utf8 + "00"), "acctId", true},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.element);
    TempDir work;
    write_bytes(work.path() / "wyciag.mt940", place.statement);
    write_bytes(work.path() / "stary.xml", "stare dane");

    RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.json"});
    EXPECT_EQ(0, result.status) << result.err;
    const std::string json = read_bytes(work.path() / "wynik.json");
    if (place.reaches_output) {
      const std::string key = place.element == "ustrd" ? "\"ustrd\": \"a" : "\"acctId\": \"PL";
      EXPECT_NE(std::string::npos, json.find(key + c.json)) << json;
    } else {
      EXPECT_NE(std::string::npos, json.find("\"ustrd\": \"a b\"")) << json;
    }

    // One name is new and the other exists, to show both that a failure creates no file and that
    // it does not empty one.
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
          platform_lines(std::string("(") + code_point_name(c.code_point) + " in <" + place.element + ">)\n")))
          << result.err;
    }
    if (place.reaches_output) {
      EXPECT_FALSE(fs::exists(work.path() / "wynik.xml"));
      EXPECT_EQ("stare dane", read_bytes(work.path() / "stary.xml"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryOne, XmlForbiddenCharacter, testing::ValuesIn(forbidden_cases()),
                         [](const testing::TestParamInfo<ForbiddenCase>& case_info) {
                           char name[16];
                           std::snprintf(name, sizeof name, "u%04x", static_cast<unsigned>(case_info.param.code_point));
                           return std::string(name);
                         });

}  // namespace
}  // namespace e2e
