// Hostile input, end to end (see hostile_input.h): huge lines, a million
// transactions, ten million empty lines and repeated separators.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "hostile_input.h"
#include "process.h"

namespace e2e {
namespace {
namespace fs = std::filesystem;

// Builds very large MT940 texts in memory, runs the converter on them as a separate process and
// compares exit status, console text and output file with what the same numbers predict. The two
// memory tests use fixed sizes, because those must stand in a known relation to the address-space
// limit. The other tests pass their sizes through scaled() and derive input and expectation from
// that one value, so the two cannot drift apart. Status 0 goes with a written document, 1 with
// input that holds no statement, and 2 with a failure to get memory.
std::size_t count_of(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  // The search resumes behind the match, so matches do not overlap: "aa" is found twice in "aaaa".
  // `part` must not be empty, since the position would then never advance.
  for (std::size_t pos = text.find(part); pos != std::string_view::npos; pos = text.find(part, pos + part.size())) {
    ++count;
  }
  return count;
}

// --- Large inputs --------------------------------------------------------------------

// An input whose memory cannot be had (ulimit -v) is a failure of the run
// with the program's own words, and leaves no output file.
TEST(LargeInput, MemoryThatCannotBeHadIsAFailure) {
#ifdef MT940_PROGRAM_SANITIZED
  GTEST_SKIP() << "the sanitizers need more address space than any limit that the test could set";
#endif
  if (windows_target() || std::getenv("MT940CONV_RUNNER") != nullptr)
    GTEST_SKIP() << "native programs run directly only";
  TempDir work;
  // The loop stops at 48,000,000 bytes or just above, while the limit below is 32 << 20 =
  // 33,554,432 bytes, so the file's content alone is larger than the whole address space allowed
  // to the program.
  std::string input = kHead;
  while (input.size() < 48'000'000) input += ":61:2403150315C250,50NTRFNONREF//REF0001\n:86:020 tyt: Zaplata\n";
  write_bytes(work.path() / "wyciag.mt940", input + kTail);
  for (const char* format : {"json", "xml"}) {
    const RunResult result =
        run_with_address_space_limit(work.path(), 32 << 20, {"wyciag.mt940", "wynik.out", "--format", format});
    EXPECT_EQ(2, result.status) << format;
    EXPECT_EQ("", result.out) << format;
    EXPECT_EQ(platform_lines("Nieoczekiwany błąd: Za mało pamięci, by przetworzyć plik\n"), result.err) << format;
    // Both formats use the same output name, so a file left behind by the JSON run would also fail
    // the check of the XML run.
    EXPECT_FALSE(fs::exists(work.path() / "wynik.out")) << format;
  }
}

// A failure to get memory, wherever it strikes, leaves an existing XML file
// as it was and creates no new one: every limit from 8 to 40 MiB either
// fails before the file is opened or writes the whole document. One input
// holds an :86: text of 8 MB, which the writer normalises; the other many
// transactions with texts to escape.
TEST(LargeInput, MemoryFailureLeavesTheXmlFileAsItWas) {
#ifdef MT940_PROGRAM_SANITIZED
  GTEST_SKIP() << "the sanitizers need more address space than any limit that the test could set";
#endif
  if (windows_target() || std::getenv("MT940CONV_RUNNER") != nullptr)
    GTEST_SKIP() << "native programs run directly only";
  std::string long_text = ":20:R\n:25:ACC\n:60F:C240101PLN1,00\n:61:2401010101C10,00NTRFNONREF//B\n:86:";
  // 1 << 21 is 2,097,152 rounds of four bytes, which gives 8,388,608 bytes. Each round ends in a
  // space and a line break, so whitespace to normalise runs through the whole text.
  for (int i = 0; i < (1 << 21); ++i) long_text += "ab \n";
  long_text += "\n:62F:C240101PLN1,00\n-\n";
  std::string many = kHead;
  while (many.size() < 3'000'000) many += ":61:2403150315C250,50NTRFNONREF//REF0001\n:86:020 tyt: FV <1> & \"2\"\n";
  many += kTail;
  // Compared without platform_lines(), because runs for a Windows target have been skipped above.
  const std::string memory_failure = "Nieoczekiwany błąd: Za mało pamięci, by przetworzyć plik\n";
  for (const std::string& input : {long_text, many}) {
    TempDir work;
    write_bytes(work.path() / "in.mt940", input);
    // A run without a limit supplies the reference document. It is asserted, since no later
    // comparison would mean anything without it.
    ASSERT_EQ(0, run_program(work.path(), "mt940conv", {"in.mt940", "full.xml", "--format", "xml"}).status);
    const std::string full = read_bytes(work.path() / "full.xml");
    int failed = 0;
    int written = 0;
    for (std::size_t mib = 8; mib <= 40; ++mib) {
      // A run that succeeds replaces out.xml, so the old content is put back before each limit;
      // otherwise a later failure would be compared with the wrong text.
      write_bytes(work.path() / "out.xml", "OLD\n");
      // Shifting by 20 turns MiB into bytes: 8 becomes 8,388,608 and 40 becomes 41,943,040.
      const std::size_t limit = mib << 20;
      for (const char* name : {"out.xml", "new.xml"}) {
        const RunResult result =
            run_with_address_space_limit(work.path(), limit, {"in.mt940", name, "--format", "xml"});
        const fs::path file = work.path() / name;
        if (result.status == 0) {
          ++written;
          // Comparing inside EXPECT_TRUE keeps a mismatch from printing two documents of several
          // megabytes.
          EXPECT_TRUE(read_bytes(file) == full) << name << " at " << mib << " MiB";
        } else {
          ++failed;
          EXPECT_EQ(2, result.status) << name << " at " << mib << " MiB";
          EXPECT_EQ(memory_failure, result.err) << name << " at " << mib << " MiB";
          // `name` is a plain character pointer; the string_view makes this a comparison of the
          // text and not of addresses.
          if (std::string_view(name) == "out.xml") {
            EXPECT_EQ("OLD\n", read_bytes(file)) << "at " << mib << " MiB";
          } else {
            EXPECT_FALSE(fs::exists(file)) << "at " << mib << " MiB";
          }
        }
        // Removed after every run, so that a new.xml written under one limit is not taken for the
        // leftover of a failure under the next. Removing a file that does not exist is no error.
        fs::remove(work.path() / "new.xml");
      }
    }
    // The limits span both outcomes.
    EXPECT_GT(failed, 0);
    // The counters start afresh for each input, so each must show both outcomes. Otherwise a range
    // of limits that had become too generous would pass without testing a single failure.
    EXPECT_GT(written, 0);
  }
}

TEST(LargeInput, MegabyteLineAsTitleInBothFormats) {
  std::string title;
  // Only whole pieces of 21 bytes are appended, so no two-byte Polish letter is cut. The title may
  // pass the target by less than one piece: for 1,000,000 it takes 47,620 pieces, or 1,000,020
  // bytes.
  title.reserve(scaled(1'000'000));
  while (title.size() < scaled(1'000'000)) title += "Zapłata-za-fakturę/";
  TempDir work;
  write_bytes(work.path() / "wyciag.mt940", statement_with_title(title));
  RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.json"});
  EXPECT_EQ(0, result.status) << result.err;
  EXPECT_EQ(platform_lines(json_with_title(title)), read_bytes(work.path() / "wynik.json"));

  result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.xml", "--format", "xml"});
  EXPECT_EQ(0, result.status) << result.err;
  // The XML is expected with bare line feeds on every target, unlike the JSON above, which goes
  // through platform_lines().
  EXPECT_NE(std::string::npos, read_bytes(work.path() / "wynik.xml").find("<ustrd>" + title + "</ustrd>\n"));
}

TEST(LargeInput, MegabyteLineWithoutLineFeedOrStatement) {
  TempDir work;
  // Without a line feed the whole file is one line, and a colon, the character that opens a tag,
  // stands at every position.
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
    // The indent, the tab, the trailing space and the line break must each come out as a single
    // space or vanish into one: after two rounds the expected title is "początek wiersz 0 wiersz
    // 1".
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
  // Written out by hand because the second half of the empty lines has to stand between the :86:
  // text and the tail, where they could be mistaken for continuation lines. The rest must describe
  // the same statement as `plain`, or the comparison below fails.
  const std::string padded = std::string(half, '\n') + kHead + ":61:240315C1,00NTRFREF\n:86:020 tyt: Zapłata\n" +
                             std::string(half, '\n') + kTail;
  TempDir work;
  write_bytes(work.path() / "zwykly.mt940", plain);
  write_bytes(work.path() / "puste.mt940", padded);
  for (const char* format : {"json", "xml"}) {
    SCOPED_TRACE(format);
    RunResult result = run_program(work.path(), "mt940conv", {"zwykly.mt940", "zwykly.out", "--format", format});
    ASSERT_EQ(0, result.status) << result.err;
    result = run_program(work.path(), "mt940conv", {"puste.mt940", "puste.out", "--format", format});
    EXPECT_EQ(0, result.status) << result.err;
    EXPECT_EQ(success_lines(1, "puste.out"), result.out);
    // Comparing two outputs of the program, not an expected text, lets one check serve both
    // formats and any line ending.
    EXPECT_EQ(read_bytes(work.path() / "zwykly.out"), read_bytes(work.path() / "puste.out"));
  }
}

// A statement with a million transactions, each with its own amount,
// references and details; the whole output is compared, transaction by
// transaction.
class MillionTransactions : public testing::Test {
 protected:
  // The input writes two decimals and the output drops the trailing zero: transaction 7 is read as
  // "7,50" and written as "7.5".
  static std::string amount(std::size_t i) { return std::to_string(i) + ".5"; }

  // Numbers start at 1, as in expect_document(). Transaction 7 carries REF7, B7, "Przelew 7" and
  // "Firma 7", which json_entry() and xml_entry() expect as endToEndId, instrId, ustrd and name. A
  // change here needs the same change in both.
  static std::string input(std::size_t count) {
    std::string text = kHead;
    // Only a starting capacity: an entry takes 64 bytes plus five times the digits of its number,
    // so 94 for a six-digit one, and the string grows as needed.
    text.reserve(count * 70);
    for (std::size_t i = 1; i <= count; ++i) {
      const std::string n = std::to_string(i);
      text += ":61:2403150315C" + n + ",50NTRFREF" + n + "//B" + n + "\n:86:020 tyt: Przelew " + n + "; dla: Firma " +
              n + "\n";
    }
    return text + kTail;
  }

  // Ends without a line break, because the caller's separator ",\n" follows every entry but the
  // last. xml_entry() ends its own line and goes with an empty separator.
  static std::string json_entry(std::size_t i) {
    const std::string n = std::to_string(i);
    return "      {\n        \"date\": \"2024-03-15\",\n        \"sd\": \"C\",\n        \"amt\": " + amount(i) +
           ",\n        \"name\": \"Firma " + n + "\",\n        \"ustrd\": \"Przelew " + n +
           "\",\n        \"bnkCode\": \"020\",\n        \"endToEndId\": \"REF" + n + "\",\n        \"instrId\": \"B" +
           n + "\"\n      }";
  }

  static std::string xml_entry(std::size_t i) {
    const std::string n = std::to_string(i);
    return "    <ntry>\n      <date>2024-03-15</date>\n      <sd>C</sd>\n      <amt>" + amount(i) +
           "</amt>\n      <name>Firma " + n + "</name>\n      <ustrd>Przelew " + n +
           "</ustrd>\n      <bnkCode>020</bnkCode>\n      <endToEndId>REF" + n + "</endToEndId>\n      <instrId>B" + n +
           "</instrId>\n    </ntry>\n";
  }

  // Compares `file` with head, the entries and tail, without building the
  // whole expected document.
  template <class Entry>
  static void expect_document(const std::string& file, const std::string& head, std::size_t count, Entry entry,
                              const std::string& separator, const std::string& tail) {
    // A fatal failure returns from this function only, not from the test that called it, so the
    // call should stay the test's last step.
    ASSERT_TRUE(file.starts_with(head)) << file.substr(0, 400);
    std::size_t pos = head.size();
    for (std::size_t i = 1; i <= count; ++i) {
      std::string expected = entry(i);
      if (i < count) expected += separator;
      // `pos` moves only past text that has matched, so it never exceeds the file's size, which
      // compare() requires. If the file ends early, compare() sees a shorter piece and reports a
      // difference.
      if (file.compare(pos, expected.size(), expected) != 0) {
        FAIL() << "transaction " << i << " differs: " << file.substr(pos, expected.size());
      }
      pos += expected.size();
    }
    // The whole remainder must equal the tail, so surplus transactions or trailing bytes fail as
    // well.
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
  // With the carriage returns removed, the same expected entries serve a Windows target too.
  if (windows_target()) file.erase(std::remove(file.begin(), file.end(), '\r'), file.end());
  // Both balances stay 1000.0 despite all the credits between them: the closing balance is not
  // expected to be a sum. The JSON ends without a line break, the XML with one.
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
  // Each statement consists of a :20: line alone, so it must appear with an empty "ntry" list in
  // JSON and as an empty element in XML, and still be counted.
  for (std::size_t i = 0; i < count; ++i) text += ":20:S" + std::to_string(i) + "\n-\n_\n";
  TempDir work;
  write_bytes(work.path() / "wyciag.mt940", text);
  RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.json"});
  EXPECT_EQ(0, result.status) << result.err;
  EXPECT_EQ(success_lines(count, "wynik.json"), result.out);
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
    RunResult result = run_program(work.path(), "mt940conv", {"tylko.mt940", "wynik.json"});
    EXPECT_EQ(1, result.status);
    EXPECT_EQ(platform_lines("Błąd parsowania: Nie znaleziono żadnych wyciągów w pliku\n"), result.err);

    // The same separators now stand on both sides of one statement. Those in front must not yield
    // empty statements, and those behind must not leak into its title.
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
  std::string text = kHead + ":61:240315C1,00NTRFREF\n:86:020 tyt: Zapłata\n" + kTail + std::string(size, '-') + "\n_" +
                     std::string(size, '_') + "\n" + statement_with_title("Druga") + std::string(size, '-') +
                     std::string(size, '_');
  TempDir work;
  write_bytes(work.path() / "wyciag.mt940", text);
  const RunResult result = run_program(work.path(), "mt940conv", {"wyciag.mt940", "wynik.json"});
  EXPECT_EQ(0, result.status) << result.err;
  // The closing dashes and underscores share one line that has no line feed, and they must not
  // count as a third statement.
  EXPECT_EQ(success_lines(2, "wynik.json"), result.out);
  const std::string json = read_bytes(work.path() / "wynik.json");
  // The closing quote is part of the search, so a title with dashes left at its end would not
  // match.
  EXPECT_NE(std::string::npos, json.find("\"ustrd\": \"Zapłata\""));
  EXPECT_NE(std::string::npos, json.find("\"ustrd\": \"Druga\""));
}

}  // namespace
}  // namespace e2e
