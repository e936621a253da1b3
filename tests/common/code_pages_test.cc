#include "common/text/code_pages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../support/iconv_text.h"
#include "common/text/code_page_detection.h"
#include "common/text/code_page_text.h"
#include "common/text/line_ends.h"
#include "common/text/rare_characters.h"

namespace common {
namespace {

// glibc's names of the code pages, in the order of kCodePages.
const char* const kIconvNames[] = {"CP852", "ISO-8859-2", "WINDOWS-1250"};

std::optional<std::string> iconv_to_utf8(const char* from, const std::string& bytes) {
  return testing_support::iconv_text(bytes, from, "UTF-8");
}

std::string utf8_of(char16_t c) {
  std::string text;
  if (c < 0x800) {
    text += static_cast<char>(0xC0 | c >> 6);
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | c >> 12);
    text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

// `bytes` decoded from `page` as the reader decodes a file: in a buffer of
// its own size, which decoding grows.
std::string decoded(const std::string& bytes, CodePage page, RareCharacters* rare = nullptr) {
  TextBuffer text = TextBuffer::copy_of(bytes);
  const RareCharacters found = decode_code_page_text(text, page, count_upper_bytes(text.view()));
  if (rare != nullptr) *rare = found;
  return std::string(text.view());
}

// Every upper byte of each page against glibc's table.
TEST(CodePagesTest, EveryUpperByteIsTheCharacterOfTheStandardTable) {
  for (std::size_t p = 0; p < kCodePages.size(); ++p) {
    for (unsigned b = 0x80; b <= 0xFF; ++b) {
      const std::optional<std::string> expected = iconv_to_utf8(kIconvNames[p], std::string(1, static_cast<char>(b)));
      const char16_t c = upper_character(kCodePages[p], static_cast<unsigned char>(b));
      if (!expected) {
        EXPECT_EQ(0, c) << kIconvNames[p] << " " << b;
      } else {
        ASSERT_NE(0, c) << kIconvNames[p] << " " << b;
        EXPECT_EQ(*expected, utf8_of(c)) << kIconvNames[p] << " " << b;
      }
    }
  }
  // Windows-1250 leaves five bytes undefined, the others none.
  std::vector<unsigned> undefined;
  for (unsigned b = 0x80; b <= 0xFF; ++b) {
    if (upper_character(CodePage::cp1250, static_cast<unsigned char>(b)) == 0) undefined.push_back(b);
  }
  EXPECT_EQ((std::vector<unsigned>{0x81, 0x83, 0x88, 0x90, 0x98}), undefined);
}

TEST(CodePagesTest, EachPageHasTheEighteenPolishLetters) {
  const std::string letters = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
  for (const CodePage page : kCodePages) {
    std::set<std::string> found;
    for (unsigned b = 0x80; b <= 0xFF; ++b) {
      const char16_t c = upper_character(page, static_cast<unsigned char>(b));
      if (is_polish_letter(c)) found.insert(utf8_of(c));
    }
    EXPECT_EQ(18u, found.size()) << code_page_name(page);
    for (const std::string& letter : found) EXPECT_NE(std::string::npos, letters.find(letter));
  }
  EXPECT_FALSE(is_polish_letter(U'a'));
  EXPECT_FALSE(is_polish_letter(U'ä'));
  EXPECT_FALSE(is_polish_letter(U'Ľ'));
}

// Decoding is iconv's conversion with the line ends folded, on texts of
// every upper byte, CR LF pairs, lone CRs and controls, of many lengths.
TEST(CodePagesTest, DecodingIsTheTableWithLineEndsFolded) {
  std::mt19937 random(940);
  const std::string pieces[] = {"\r\n", "\r", "\n", "\t", ":61:", " ", "x", "0123456789abcdefghijklmnopqrstuv"};
  for (std::size_t p = 0; p < kCodePages.size(); ++p) {
    for (int round = 0; round < 200; ++round) {
      std::string bytes;
      const int length = static_cast<int>(random() % 300);
      for (int i = 0; i < length; ++i) {
        if (random() % 3 == 0) {
          bytes += pieces[random() % std::size(pieces)];
          continue;
        }
        unsigned char b = static_cast<unsigned char>(0x80 + random() % 128);
        if (upper_character(kCodePages[p], b) == 0) b = 'u';
        bytes += static_cast<char>(b);
      }
      const std::optional<std::string> converted = iconv_to_utf8(kIconvNames[p], bytes);
      ASSERT_TRUE(converted);
      std::string expected = *converted;
      expected.resize(fold_line_ends(expected));
      EXPECT_EQ(expected, decoded(bytes, kCodePages[p])) << kIconvNames[p] << " round " << round;
    }
  }
}

TEST(CodePagesTest, DecodingNotesRareCharactersInTheDecodedText) {
  RareCharacters rare;
  // ł (2 bytes), CR LF, ESC, € (3 bytes), SOH.
  EXPECT_EQ("\xC5\x82\n\x1B\xE2\x82\xAC\x01", decoded("\xB3\r\n\x1B\x80\x01", CodePage::cp1250, &rare));
  EXPECT_EQ((std::vector<std::size_t>{3, 7}), rare.offsets());
  EXPECT_EQ("", decoded("", CodePage::cp852, &rare));
  EXPECT_TRUE(rare.empty());
}

// A text of many megabytes grows in place of the block it was read into.
TEST(CodePagesTest, DecodesALargeTextThatGrows) {
  const std::size_t size = std::size_t{6} << 20;
  std::string bytes(size, '\xB3');  // ł in ISO-8859-2
  for (std::size_t i = 0; i < size; i += 64) bytes[i] = '\n';
  const std::string text = decoded(bytes, CodePage::iso_8859_2);
  ASSERT_EQ(size / 64 * (1 + 2 * 63), text.size());
  EXPECT_EQ("\n\xC5\x82\xC5\x82", text.substr(0, 5));
  EXPECT_EQ("\xC5\x82\xC5\x82", text.substr(text.size() - 4));
}

TEST(CodePagesTest, AnUndefinedByteIsAFaultWithItsPlace) {
  const std::string bytes = ":20:X\r\n:86:\xB3\xF3\r\nab\x98\x81";
  const UpperByteCounts counts = count_upper_bytes(bytes);
  EXPECT_FALSE(find_code_page_fault(bytes, CodePage::cp852, counts));
  EXPECT_FALSE(find_code_page_fault(bytes, CodePage::iso_8859_2, counts));
  const std::optional<CodePageFault> fault = find_code_page_fault(bytes, CodePage::cp1250, counts);
  ASSERT_TRUE(fault);
  EXPECT_EQ(17u, fault->offset);
  EXPECT_EQ("'charmap' codec can't decode byte 0x98 in position 17: character maps to <undefined> (line 3, column 3)",
            describe_code_page_fault(bytes, *fault));
  TextBuffer text = TextBuffer::copy_of(bytes);
  EXPECT_THROW(decode_code_page_text(text, CodePage::cp1250, counts), std::invalid_argument);
  EXPECT_EQ(bytes, text.view());
}

// The code page of a Polish text is known only when the pages that fit,
// those in which every upper byte is a Polish letter, read it alike.
TEST(CodePagesTest, DetectsTheCodePageOnlyWhenItIsCertain) {
  const struct {
    std::string bytes;
    std::string fitting;  // the names of the pages that fit
    std::optional<CodePage> known;
    std::vector<std::optional<std::size_t>> stops;  // per page of kCodePages
  } cases[] = {
      // zażółć gęślą jaźń in each page alone.
      {"za\xBE\xA2\x88\x86 g\xA9\x98l\xA5 ja\xAB\xE4", "cp852", CodePage::cp852, {std::nullopt, 2, 2}},
      {"za\xBF\xF3\xB3\xE6 g\xEA\xB6l\xB1 ja\xBC\xF1", "iso-8859-2", CodePage::iso_8859_2, {2, std::nullopt, 9}},
      {"za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1", "cp1250", CodePage::cp1250, {2, 9, std::nullopt}},
      // Without ą ś ź Ą Ś Ź, ISO-8859-2 and Windows-1250 read a text alike.
      {"\xA3\xF3\x64\xBF", "iso-8859-2 cp1250", CodePage::iso_8859_2, {0, std::nullopt, std::nullopt}},
      // 0xa5 is ą in CP852 and Ą in Windows-1250: both fit, not alike.
      {"\xA5la", "cp852 cp1250", std::nullopt, {std::nullopt, 0, std::nullopt}},
      // A German letter is no Polish letter in any page.
      {"Gr\xFC\xDF", "", std::nullopt, {2, 2, 2}},
  };
  for (const auto& c : cases) {
    const CodePageDetection detection = detect_code_page(c.bytes, count_upper_bytes(c.bytes));
    std::string fitting;
    for (const CodePage page : detection.fitting) {
      if (!fitting.empty()) fitting += ' ';
      fitting += code_page_name(page);
    }
    EXPECT_EQ(c.fitting, fitting) << c.bytes;
    EXPECT_EQ(c.known, detection.known()) << c.bytes;
    for (std::size_t p = 0; p < kCodePages.size(); ++p) EXPECT_EQ(c.stops[p], detection.first_stop[p]) << c.bytes;
  }
  const CodePageDetection differing = detect_code_page("\xA5\x8F", count_upper_bytes("\xA5\x8F"));
  EXPECT_FALSE(differing.same_text);
  EXPECT_EQ(0x8F, differing.differing_byte);  // Ć in CP852, Ź in Windows-1250
}

}  // namespace
}  // namespace common
