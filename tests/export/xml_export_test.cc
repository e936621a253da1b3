/*
 * Checks the XML exporter by writing value trees to a temporary file and comparing its bytes, or
 * the error it throws, with texts spelled out here. xml_of returns the whole file, and
 * statement_of reduces it to one statement without layout, for cases where just the elements
 * matter. The example_with helpers take the shared example tree and put one bad text into it for
 * the failure tests. Those tests expect an XmlError that names a position in a compact form of the
 * document, not in the indented file, and they check that no file appears or that an old one stays
 * as it was.
 */
#include "export/xml_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/example_tree.h"
#include "../support/file_bytes.h"
#include "../support/output_tree.h"
#include "../support/temp_dir.h"
#include "common/system/file_io.h"

namespace exporter {
namespace {

using testing_support::OutputValue;
using List = OutputValue::List;
using Map = OutputValue::Map;
using testing_support::read_bytes;
using testing_support::TempDir;
using testing_support::write_bytes;

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

std::string xml_of(const std::vector<OutputValue>& data) {
  // The bytes are compared as they are, with no conversion of line ends: the file has LF on every
  // platform.
  TempDir dir;
  testing_support::export_to_xml(data, dir.file("out.xml"));
  return read_bytes(dir.file("out.xml"));
}

// The elements of the first statement without the layout's line breaks
// and indentation: "<Statement>...</Statement>".
std::string statement_of(const OutputValue& statement) {
  // Works for texts without line feeds; a line feed inside a text would be dropped along with the
  // layout's own, and so would spaces after it.
  const std::string xml = xml_of({statement});
  std::string compact;
  // The two spaces keep the search from matching the root "<Statements>", which starts its line; +
  // 3 skips the line feed and those spaces, so `pos` is at "<". Each round appends one line and
  // moves past the next indentation. After the last line feed find_first_not_of gives npos, which
  // ends the loop.
  for (std::size_t pos = xml.find("\n  <Statement") + 3; pos < xml.size();) {
    const std::size_t end = xml.find('\n', pos);
    compact += xml.substr(pos, end - pos);
    pos = xml.find_first_not_of(' ', end + 1);
  }
  // The loop also collects the root's end tag, which is cut off here: "<Statement/></Statements>"
  // becomes "<Statement/>".
  return compact.substr(0, compact.rfind("</Statements>"));
}

TEST(XmlDocumentTest, FillsAStatementFromEachKindOfValue) {
  // The two kinds of emptiness differ: an empty text still gives an element, <z/>, while an empty
  // list gives nothing, so a statement that holds just an empty list has no children and closes
  // itself.
  const struct {
    const char* what;
    OutputValue data;
    const char* expected;
  } cases[] = {
      {"texts and numbers; a list member gives one child per item, none for an empty list",
       Map{{"acctId", "PL1"},
           {"openBal", 250.5},
           {"ntry", List{Map{{"amt", 1.0}}, Map{{"sd", "C"}}}},
           {"e", List{}},
           {"z", ""}},
       "<Statement><acctId>PL1</acctId><openBal>250.5</openBal><ntry><amt>1.0</amt></ntry><ntry><sd>C</sd></ntry>"
       "<z/></Statement>"},
      {"escaping", Map{{"ustrd", "Zapłata & <x> \"y\""}},
       "<Statement><ustrd>Zapłata &amp; &lt;x&gt; &quot;y&quot;</ustrd></Statement>"},
      {"only an empty list", Map{{"ntry", List{}}}, "<Statement/>"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, statement_of(c.data)) << c.what;
}

TEST(XmlExportTest, WritesTheExampleOfTheImportFormat) {
  // The second statement's empty ntry leaves no trace here, and the document ends with a line feed
  // after the root's end tag.
  const std::string expected = kDeclaration + R"(<Statements>
  <Statement>
    <acctId>PL00111122223333444455556666</acctId>
    <date>2024-03-15</date>
    <openBal>1000.0</openBal>
    <closeBal>1235.5</closeBal>
    <currency>PLN</currency>
    <ntry>
      <date>2024-03-15</date>
      <sd>C</sd>
      <amt>250.5</amt>
      <name>Firma Przykładowa Sp. z o.o.</name>
      <ustrd>Zapłata za FV 12/2024</ustrd>
      <acct>12345678901234567890123456</acct>
      <bnkCode>020</bnkCode>
      <endToEndId>NONREF</endToEndId>
      <instrId>REF0001</instrId>
    </ntry>
    <ntry>
      <date>2024-03-15</date>
      <sd>D</sd>
      <amt>15.0</amt>
      <name>N/A</name>
      <ustrd>Brak tytułu</ustrd>
      <bnkCode>NCHG</bnkCode>
      <endToEndId>NONREF</endToEndId>
    </ntry>
  </Statement>
  <Statement>
    <acctId>PL00111122223333444455556666</acctId>
    <date>2024-03-16</date>
    <openBal>1235.5</openBal>
    <closeBal>1235.5</closeBal>
    <currency>PLN</currency>
  </Statement>
</Statements>
)";
  EXPECT_EQ(expected, xml_of(testing_support::example_tree()));
}

TEST(XmlExportTest, LayoutCases) {
  // An input of "&amp;" becomes "&amp;amp;", since texts are escaped as they are and not checked
  // for existing entities. Apostrophes stay, and a text of spaces is kept and does not count as
  // empty. The bytes ef bf bd are U+FFFD, which is allowed, right next to the forbidden U+FFFE of
  // a later test.
  const struct {
    const char* what;
    std::vector<OutputValue> data;
    const char* expected;  // after the declaration line
  } cases[] = {
      {"no statements", {}, "<Statements/>\n"},
      {"statement of an empty ntry only; empty account",
       {Map{{"ntry", List{}}}, Map{{"acctId", ""}, {"ntry", List{}}}},
       "<Statements>\n  <Statement/>\n  <Statement>\n    <acctId/>\n  </Statement>\n</Statements>\n"},
      {"texts: line feeds raw, spaces kept, escaping",
       {Map{{"acctId", "PL12\n3456"},
            {"b", "PL12\n"},
            {"c", "   "},
            {"d", "tyt: \"A\" & <B> 'C' &amp;"},
            {"e", "\t\x7f\xc2\x80\xe2\x80\xa8\xf0\x9f\x98\x80ł\xef\xbf\xbd"},
            {"ntry", List{}}}},
       "<Statements>\n  <Statement>\n    <acctId>PL12\n3456</acctId>\n    <b>PL12\n</b>\n    <c>   </c>\n"
       "    <d>tyt: &quot;A&quot; &amp; &lt;B&gt; 'C' &amp;amp;</d>\n"
       "    <e>\t\x7f\xc2\x80\xe2\x80\xa8\xf0\x9f\x98\x80ł\xef\xbf\xbd</e>\n"
       "  </Statement>\n</Statements>\n"},
      {"numbers",
       {Map{{"a", 0.0}, {"b", 15.0}, {"c", 12345678901234567890.0}, {"g", -1234.56}, {"h", 1e-05}}},
       "<Statements>\n  <Statement>\n    <a>0.0</a>\n    <b>15.0</b>\n    <c>1.2345678901234567e+19</c>\n"
       "    <g>-1234.56</g>\n    <h>1e-05</h>\n  </Statement>\n</Statements>\n"},
      // Tags that, with their indentation, are too long to be copied whole.
      {"long element names",
       {Map{{"elementOTakDlugiejNazwieZeSieNieMiesci", "x"},
            {"ntry", List{Map{{"drugiElementNaGlebokosciTrzy", List{Map{{"a", "1"}}}},
                              {"pustyElementODlugiejNazwieJakTen", ""}}}}}},
       "<Statements>\n  <Statement>\n    <elementOTakDlugiejNazwieZeSieNieMiesci>x"
       "</elementOTakDlugiejNazwieZeSieNieMiesci>\n    <ntry>\n      <drugiElementNaGlebokosciTrzy>\n"
       "        <a>1</a>\n      </drugiElementNaGlebokosciTrzy>\n      <pustyElementODlugiejNazwieJakTen/>\n"
       "    </ntry>\n  </Statement>\n</Statements>\n"},
      {"transactions",
       {Map{{"ntry", List{Map{{"a", "1"}}, Map{{"b", 2.0}}}}}},
       "<Statements>\n  <Statement>\n    <ntry>\n      <a>1</a>\n    </ntry>\n    <ntry>\n      <b>2.0</b>\n"
       "    </ntry>\n  </Statement>\n</Statements>\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(kDeclaration + c.expected, xml_of(c.data)) << c.what;
}

std::vector<OutputValue> example_with(std::size_t statement, std::string key, OutputValue value) {
  // Works on a copy of the example, which has two statements, so `statement` is 0 or 1. A key that
  // the statement lacks changes nothing, and the test using it would then report "no failure".
  auto data = testing_support::example_tree();
  for (auto& member : data[statement].map()) {
    // The value is moved out, so this relies on the key standing once in the statement; a second
    // match would receive a moved-from value.
    if (member.first == key) member.second = std::move(value);
  }
  return data;
}

std::vector<OutputValue> example_with_title(std::string title) {
  auto data = testing_support::example_tree();
  // Relies on ntry being the last member of the first statement, as the expected document above
  // shows; a member added after it in the example tree would break this line.
  auto& transaction = data[0].map().back().second.list()[0].map();
  for (auto& member : transaction) {
    if (member.first == "ustrd") member.second = std::move(title);
  }
  return data;
}

// Positions are those an XML parser reports for the compact form of the
// document ("<Statements><Statement><acctId>..."), with empty elements as
// "<name />".
TEST(XmlExportTest, ForbiddenCharacterIsReportedAtItsPositionInTheCompactForm) {
  const std::string kPrefix = "not well-formed (invalid token): ";
  // Columns count from 0, in characters: "<Statements><Statement><acctId>" is 12 + 11 + 8 = 31
  // characters, so a NUL right after it is at column 31. A line feed in a text starts a new line:
  // "12</acctId><currency>PL" gives 2 + 9 + 10 + 2 = 23.
  const struct {
    const char* what;
    std::vector<OutputValue> data;
    const char* message;  // after kPrefix
  } cases[] = {
      {"escape in a title", example_with_title("Zapłata\x1b"), "line 1, column 277 (U+001B in <ustrd>)"},
      {"escape in the second statement", example_with(1, "currency", "P\x1bN"),
       "line 1, column 735 (U+001B in <currency>)"},
      {"NUL first",
       {Map{{"acctId", std::string("\0PL", 3)}, {"ntry", List{}}}},
       "line 1, column 31 (U+0000 in <acctId>)"},
      {"after a text of two lines",
       {Map{{"acctId", "PL\n12"}, {"currency", "PL\x0bN"}, {"ntry", List{}}}},
       "line 2, column 23 (U+000B in <currency>)"},
      {"after escaped characters", {Map{{"t", "&<>\"'\x1f"}}}, "line 1, column 41 (U+001F in <t>)"},
      {"after empty elements and Polish letters",
       {Map{{"a", ""}, {"c", "żółć"}, {"ntry", List{}}}, Map{{"acctId", "x\xef\xbf\xbe"}}},
       "line 1, column 71 (U+FFFE in <acctId>)"},
      {"the first of several", {Map{{"a", "\x02\x03"}}, Map{{"b", "\x04"}}}, "line 1, column 26 (U+0002 in <a>)"},
      {"after empty statements",
       {Map{{"ntry", List{}}}, Map{{"ntry", List{}}}, Map{{"ntry", List{Map{{"ustrd", "\x1b"}}}}}},
       "line 1, column 62 (U+001B in <ustrd>)"},
  };
  for (const auto& c : cases) {
    // A new folder for each case, so that a file left by one case cannot disturb the check for the
    // next.
    TempDir dir;
    try {
      testing_support::export_to_xml(c.data, dir.file("out.xml"));
      // ADD_FAILURE does not leave the test, so the file check and the remaining cases still run.
      ADD_FAILURE() << c.what << ": no failure";
    } catch (const XmlError& error) {
      EXPECT_EQ(kPrefix + c.message, error.what()) << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.xml"))) << c.what;
  }
}

TEST(XmlExportTest, ForbiddenCharacterLeavesAnExistingFileUnchanged) {
  TempDir dir;
  const std::string path = dir.file("out.xml");
  write_bytes(path, "poprzedni plik");
  // The exporter must find the bad character before it empties or replaces the file; opening it
  // for writing first would lose the old content.
  EXPECT_THROW(testing_support::export_to_xml(example_with_title("\x1b"), path), XmlError);
  EXPECT_EQ("poprzedni plik", read_bytes(path));
}

TEST(XmlExportTest, ReplacesALongerExistingFile) {
  TempDir dir;
  const std::string path = dir.file("out.xml");
  // Leftover "x" bytes after the short document would show that the file was not cut to its new
  // length.
  write_bytes(path, std::string(100000, 'x'));
  testing_support::export_to_xml(std::vector<testing_support::OutputValue>{}, path);
  EXPECT_EQ(kDeclaration + "<Statements/>\n", read_bytes(path));
}

TEST(XmlExportTest, MissingFolderIsAFileErrorNamingThePath) {
  TempDir dir;
  const std::string path = dir.file("no-such-folder/out.xml");
  try {
    testing_support::export_to_xml(testing_support::example_tree(), path);
    FAIL() << "no failure";
  } catch (const common::FileError& error) {
    // The message must hold the full path, so that a user can tell which file could not be
    // written.
    EXPECT_NE(std::string::npos, std::string(error.what()).find(path)) << error.what();
  }
}

// One statement with many transactions goes past the size at which the
// buffer is handed to the file.
TEST(XmlExportTest, LargeDocumentIsWrittenWhole) {
  List entries;
  std::string expected = kDeclaration + "<Statements>\n  <Statement>\n    <acctId>PL1</acctId>\n";
  for (int i = 0; i < 40000; ++i) {
    const std::string id = "REF" + std::to_string(i);
    // i + 0.25 is exact in a double, so its text is the digits of i and ".25", as the expected
    // text has it.
    entries.push_back(Map{{"amt", i + 0.25}, {"instrId", id}});
    expected +=
        "    <ntry>\n      <amt>" + std::to_string(i) + ".25</amt>\n      <instrId>" + id + "</instrId>\n    </ntry>\n";
  }
  expected += "  </Statement>\n</Statements>\n";
  // Keeps the test meaningful: the text has about 3.3 million bytes, against a required 2,097,152,
  // so lowering the count too far fails here instead of quietly testing a small document.
  ASSERT_GT(expected.size(), 2u << 20);
  EXPECT_EQ(expected, xml_of({Map{{"acctId", "PL1"}, {"ntry", std::move(entries)}}}));
}

}  // namespace
}  // namespace exporter
