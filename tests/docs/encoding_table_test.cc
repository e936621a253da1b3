// The table of Polish letters and their bytes in CP852, ISO-8859-2 and
// Windows-1250 that README.md and the Windows guide carry, checked against
// glibc's iconv: a user picks the conversion of a bank's file by it.
//
// The table is a header line of exactly the words "CP852 ISO-8859-2
// Windows-1250" and after it one line per letter, up to a blank line:
//     ą   0xa5    0xb1*        0xb9*
// A "*" after a byte: only this code page uses that byte for a Polish letter.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kCodePages = 3;
// The names in the table's header and glibc's names of the same code pages.
const std::array<std::string, kCodePages> kHeader = {"CP852", "ISO-8859-2", "Windows-1250"};
const std::array<const char*, kCodePages> kIconvNames = {"CP852", "ISO-8859-2", "WINDOWS-1250"};
constexpr std::size_t kIso88592 = 1, kWindows1250 = 2;

const std::vector<std::string> kPolishLetters = {"ą", "ć", "ę", "ł", "ń", "ó", "ś", "ź", "ż",
                                                 "Ą", "Ć", "Ę", "Ł", "Ń", "Ó", "Ś", "Ź", "Ż"};

const char* const kGuides[] = {"README.md", "packaging/windows/README.txt"};

struct Cell {
  unsigned char byte = 0;
  bool only_here = false;  // marked "*"
};

struct Row {
  std::string letter;
  std::array<Cell, kCodePages> cells;
};

std::string read_guide(const std::string& name) {
  std::ifstream in(std::string(MT940_SOURCE_DIR) + "/" + name, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The words of a line, split at spaces; a CR of a CR LF line end is no word.
std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (const char c : line + ' ') {
    if (c == ' ' || c == '\t' || c == '\r') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "0xb1" or "0xb1*".
std::optional<Cell> parse_cell(const std::string& word) {
  if (word.size() != 4 && !(word.size() == 5 && word[4] == '*')) return std::nullopt;
  if (word[0] != '0' || word[1] != 'x') return std::nullopt;
  const int high = hex_digit(word[2]), low = hex_digit(word[3]);
  if (high < 0 || low < 0) return std::nullopt;
  return Cell{static_cast<unsigned char>(high * 16 + low), word.size() == 5};
}

// The table of `guide`; a failure for a missing or doubled header and for
// each line of the table that is not a row.
std::vector<Row> read_table(const std::string& guide) {
  std::istringstream text(read_guide(guide));
  std::vector<Row> rows;
  int headers = 0;
  bool in_table = false;
  for (std::string line; std::getline(text, line);) {
    const std::vector<std::string> words = words_of(line);
    if (std::equal(words.begin(), words.end(), kHeader.begin(), kHeader.end())) {
      ++headers;
      in_table = true;
      continue;
    }
    if (words.empty()) in_table = false;
    if (!in_table) continue;
    Row row;
    bool parsed = words.size() == 1 + kCodePages;
    for (std::size_t i = 0; parsed && i < kCodePages; ++i) {
      const std::optional<Cell> cell = parse_cell(words[1 + i]);
      if (cell) row.cells[i] = *cell;
      parsed = cell.has_value();
    }
    if (!parsed) {
      ADD_FAILURE() << guide << ": not a row of the letter table: " << line;
      continue;
    }
    row.letter = words[0];
    rows.push_back(row);
  }
  EXPECT_EQ(1, headers) << guide << ": header lines of the letter table";
  return rows;
}

// `byte` of the code page `code_page` as UTF-8; nothing when the code page
// has no character at that byte.
std::optional<std::string> decode(const char* code_page, unsigned char byte) {
  const iconv_t converter = iconv_open("UTF-8", code_page);
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    throw std::runtime_error(std::string("iconv knows no code page ") + code_page);
  }
  char in_byte = static_cast<char>(byte);
  char out[8];
  char* in = &in_byte;
  char* out_at = out;
  std::size_t in_left = 1, out_left = sizeof out;
  const std::size_t result = iconv(converter, &in, &in_left, &out_at, &out_left);
  const int error = errno;
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1)) {
    if (error == EILSEQ || error == EINVAL) return std::nullopt;
    throw std::runtime_error(std::string("iconv failed on ") + code_page);
  }
  return std::string(out, out_at);
}

bool is_polish_letter(const std::optional<std::string>& text) {
  return text && std::find(kPolishLetters.begin(), kPolishLetters.end(), *text) != kPolishLetters.end();
}

TEST(EncodingTableTest, HoldsEachPolishLetterOnce) {
  for (const char* guide : kGuides) {
    std::vector<std::string> letters;
    for (const Row& row : read_table(guide)) letters.push_back(row.letter);
    std::vector<std::string> expected = kPolishLetters;
    std::sort(letters.begin(), letters.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, letters) << guide;
  }
}

TEST(EncodingTableTest, EachByteIsItsLetterInItsCodePage) {
  for (const char* guide : kGuides) {
    for (const Row& row : read_table(guide)) {
      for (std::size_t i = 0; i < kCodePages; ++i) {
        EXPECT_EQ(row.letter, decode(kIconvNames[i], row.cells[i].byte).value_or("(none)"))
            << guide << ": " << row.letter << " in " << kHeader[i];
      }
    }
  }
}

// A marked byte names the file's code page: it must be a Polish letter in
// neither of the two other code pages; an unmarked byte must be one in another.
TEST(EncodingTableTest, MarksExactlyTheBytesOfOneCodePage) {
  for (const char* guide : kGuides) {
    for (const Row& row : read_table(guide)) {
      for (std::size_t i = 0; i < kCodePages; ++i) {
        bool elsewhere = false;
        for (std::size_t other = 0; other < kCodePages; ++other) {
          if (other != i) elsewhere = elsewhere || is_polish_letter(decode(kIconvNames[other], row.cells[i].byte));
        }
        EXPECT_EQ(!elsewhere, row.cells[i].only_here) << guide << ": " << row.letter << " in " << kHeader[i];
      }
    }
  }
}

// The guides tell an ISO-8859-2 file converted as Windows-1250 by what its
// letters that Windows-1250 writes otherwise become: the letters and the
// marks, each list in the order of the table, separated by spaces.
TEST(EncodingTableTest, NamesWhatIso88592LettersBecomeInWindows1250) {
  for (const char* guide : kGuides) {
    std::string letters, marks;
    for (const Row& row : read_table(guide)) {
      if (row.cells[kIso88592].byte == row.cells[kWindows1250].byte) continue;
      if (!letters.empty()) {
        letters += ' ';
        marks += ' ';
      }
      letters += row.letter;
      marks += decode(kIconvNames[kWindows1250], row.cells[kIso88592].byte).value_or("(none)");
    }
    const std::string text = read_guide(guide);
    EXPECT_NE(std::string::npos, text.find(letters)) << guide << ": " << letters;
    EXPECT_NE(std::string::npos, text.find(marks)) << guide << ": " << marks;
  }
}

}  // namespace
