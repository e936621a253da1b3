/*
 * Checks the JSON exporter by writing value trees to a file in a temporary folder and comparing
 * the file's bytes with a text spelled out here. Most tests go through json_of, which exports,
 * reads back and returns the bytes; the tests about an existing file and a missing folder call the
 * exporter themselves because they need the path. Expected texts are written with LF and pass
 * through text_mode_lines before the comparison, so that they match the line ends of a file
 * written in text mode.
 */
#include "export/json_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../support/example_tree.h"
#include "../support/file_bytes.h"
#include "../support/output_tree.h"
#include "../support/temp_dir.h"
#include "../support/text_mode_lines.h"
#include "common/system/file_io.h"

namespace exporter {
namespace {

using testing_support::OutputValue;
using List = OutputValue::List;
using Map = OutputValue::Map;
using testing_support::read_bytes;
using testing_support::TempDir;
using testing_support::text_mode_lines;
using testing_support::write_bytes;

// The document as the file holds it (line ends as text mode writes them).
std::string json_of(const std::vector<OutputValue>& data) {
  // Each call has a folder of its own, so no earlier output can pass for this one; the bytes are
  // copied into the result before `dir` is destroyed.
  TempDir dir;
  testing_support::export_to_json(data, dir.file("out.json"));
  return read_bytes(dir.file("out.json"));
}

TEST(JsonExportTest, WritesTheExampleOfTheImportFormat) {
  // The text ends at "]" with no line feed after it. The second transaction has no "acct" or
  // "instrId" member at all, while the second statement keeps its empty "ntry" as [].
  const std::string expected = R"([
  {
    "acctId": "PL00111122223333444455556666",
    "date": "2024-03-15",
    "openBal": 1000.0,
    "closeBal": 1235.5,
    "currency": "PLN",
    "ntry": [
      {
        "date": "2024-03-15",
        "sd": "C",
        "amt": 250.5,
        "name": "Firma Przykładowa Sp. z o.o.",
        "ustrd": "Zapłata za FV 12/2024",
        "acct": "12345678901234567890123456",
        "bnkCode": "020",
        "endToEndId": "NONREF",
        "instrId": "REF0001"
      },
      {
        "date": "2024-03-15",
        "sd": "D",
        "amt": 15.0,
        "name": "N/A",
        "ustrd": "Brak tytułu",
        "bnkCode": "NCHG",
        "endToEndId": "NONREF"
      }
    ]
  },
  {
    "acctId": "PL00111122223333444455556666",
    "date": "2024-03-16",
    "openBal": 1235.5,
    "closeBal": 1235.5,
    "currency": "PLN",
    "ntry": []
  }
])";
  EXPECT_EQ(text_mode_lines(expected), json_of(testing_support::example_tree()));
}

struct LayoutCase {
  const char* what;
  std::vector<OutputValue> data;
  const char* expected;  // with LF line ends
};

TEST(JsonExportTest, LayoutCases) {
  const LayoutCase cases[] = {
      {"no statements", {}, "[]"},
      {"statements holding only ntry",
       {Map{{"ntry", List{}}}, Map{{"ntry", List{}}}},
       "[\n  {\n    \"ntry\": []\n  },\n  {\n    \"ntry\": []\n  }\n]"},
      {"empty and multi-line texts",
       {Map{{"acctId", ""}, {"x", "PL12\n3456\n"}}},
       "[\n  {\n    \"acctId\": \"\",\n    \"x\": \"PL12\\n3456\\n\"\n  }\n]"},
      {"escapes in texts",
       {Map{{"ustrd", "tyt: \"A\\B\" /\x1b\x7f\b\t\f"}}},
       "[\n  {\n    \"ustrd\": \"tyt: \\\"A\\\\B\\\" /\\u001b\x7f\\b\\t\\f\"\n  }\n]"},
      {"numbers",
       {Map{{"a", 0.0},
            {"b", 15.0},
            {"c", 0.5},
            {"d", 1e-05},
            {"e", 1e+16},
            {"f", 12345678901234567890.0},
            {"g", -1234.56}}},
       "[\n  {\n    \"a\": 0.0,\n    \"b\": 15.0,\n    \"c\": 0.5,\n    \"d\": 1e-05,\n    \"e\": 1e+16,\n"
       "    \"f\": 1.2345678901234567e+19,\n    \"g\": -1234.56\n  }\n]"},
      // Keys whose pieces (comma, line end, indentation, quoted key) are too
      // long to be copied whole, and a key that needs escaping.
      {"long keys and an escaped one",
       {Map{{"kluczBardzoDlugiBoPonadTrzydziesciZnakow", 1.0},
            {"ntry", List{Map{{"drugiKluczNaGlebokosciTrzy", "x"}}}},
            {"k\"1", "y"}}},
       "[\n  {\n    \"kluczBardzoDlugiBoPonadTrzydziesciZnakow\": 1.0,\n    \"ntry\": [\n      {\n"
       "        \"drugiKluczNaGlebokosciTrzy\": \"x\"\n      }\n    ],\n    \"k\\\"1\": \"y\"\n  }\n]"},
      {"transactions and an empty list",
       {Map{{"ntry", List{Map{{"amt", 1.0}}, Map{{"amt", 2.0}, {"sd", "D"}}}}, {"e", List{}}}},
       "[\n  {\n    \"ntry\": [\n      {\n        \"amt\": 1.0\n      },\n      {\n        \"amt\": 2.0,\n"
       "        \"sd\": \"D\"\n      }\n    ],\n    \"e\": []\n  }\n]"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text_mode_lines(c.expected), json_of(c.data)) << c.what;
  }
}

// Many statements take the document past the size at which the buffer is
// handed to the file; the pieces must join without loss or repetition.
TEST(JsonExportTest, LargeDocumentIsWrittenWhole) {
  std::vector<OutputValue> data;
  std::string expected = "[";
  for (int i = 0; i < 30000; ++i) {
    const std::string id = "REF" + std::to_string(i);
    // i + 0.5 is exact in a double, so the number's text is the digits of i followed by ".5", as
    // built below.
    data.push_back(Map{{"ntry", List{Map{{"amt", i + 0.5}, {"instrId", id}}}}});
    // The comma belongs to the statement that follows it, so the first one (i = 0) goes without.
    expected += (i ? ",\n  {\n" : "\n  {\n");
    expected += "    \"ntry\": [\n      {\n        \"amt\": " + std::to_string(i) + ".5,\n";
    expected += "        \"instrId\": \"" + id + "\"\n      }\n    ]\n  }";
  }
  expected += "\n]";
  // Guards the test itself: the text has about 2.9 million bytes against the 2,097,152 asked for.
  // With fewer or shorter statements the document might fit the buffer and the joins would go
  // untested.
  ASSERT_GT(expected.size(), 2u << 20);
  EXPECT_EQ(text_mode_lines(expected), json_of(data));
}

TEST(JsonExportTest, ReplacesALongerExistingFile) {
  TempDir dir;
  const std::string path = dir.file("out.json");
  // The old content is far longer than the new, so a file that was overwritten but not cut short
  // would show a tail of "x".
  write_bytes(path, std::string(100000, 'x'));
  testing_support::export_to_json({Map{{"ntry", List{}}}}, path);
  EXPECT_EQ(text_mode_lines("[\n  {\n    \"ntry\": []\n  }\n]"), read_bytes(path));
}

TEST(JsonExportTest, MissingFolderIsAFileErrorNamingThePath) {
  TempDir dir;
  const std::string path = dir.file("no-such-folder/out.json");
  try {
    testing_support::export_to_json(testing_support::example_tree(), path);
    FAIL() << "no failure";
  } catch (const common::FileError& error) {
    EXPECT_NE(std::string::npos, std::string(error.what()).find(path)) << error.what();
  }
  // The exporter must not create the missing folder on its way to the error.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "no-such-folder"));
}

}  // namespace
}  // namespace exporter
