#include "common/text/utf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "common/text/utf8_text_decoder.h"
#include "runnable_kernels.h"

namespace common {
namespace {

struct FaultCase {
  std::string bytes;
  std::size_t offset;  // npos: well-formed
  const char* reason;
};

// One row per class of ill-formed UTF-8, and the boundaries of each class
// that are still well-formed.
const FaultCase kFaultCases[] = {
    {"", std::string::npos, ""},
    {"plain ASCII text, longer than one word", std::string::npos, ""},
    {"\xC5\x82\xC3\xB3"
     "d\xC5\xBA",
     std::string::npos, ""},                      // łódź
    {"\xF0\x9F\x98\x80", std::string::npos, ""},  // U+1F600
    {"\xED\x9F\xBF", std::string::npos, ""},      // U+D7FF, last before the surrogates
    {"\xEE\x80\x80", std::string::npos, ""},      // U+E000, first after them
    {"\xF4\x8F\xBF\xBF", std::string::npos, ""},  // U+10FFFF
    {"\xEF\xBB\xBF:20:", std::string::npos, ""},  // a byte-order mark is a character
    {"ab\x80", 2, "invalid start byte"},          // lone continuation byte
    {"\xC0\xAF", 0, "invalid start byte"},        // overlong 2-byte form
    {"\xC1\xBF", 0, "invalid start byte"},
    {"\xE0\x80\xAF", 0, "invalid continuation byte"},      // overlong 3-byte form
    {"\xF0\x80\x80\xAF", 0, "invalid continuation byte"},  // overlong 4-byte form
    {"x\xED\xA0\x80", 1, "invalid continuation byte"},     // encoded surrogate U+D800
    {"\xED\xBF\xBF", 0, "invalid continuation byte"},      // U+DFFF
    {"\xF4\x90\x80\x80", 0, "invalid continuation byte"},  // U+110000
    {"\xF5\x80\x80\x80", 0, "invalid start byte"},
    {"\xFF", 0, "invalid start byte"},
    {"abc\xC5", 3, "unexpected end of data"},  // truncated at the end
    {"abc\xF0\x9F\x98", 3, "unexpected end of data"},
    {"a\xE4 b", 1, "invalid continuation byte"},         // Latin-1 "ä" in the middle
    {"a\xF0\x9F\x98z", 1, "invalid continuation byte"},  // truncated in the middle
    {"0123456789abcdef\xFE", 16, "invalid start byte"},  // after a run of ASCII words
};

// Decodes `text` in place, cut to the decoded text, with `kernels` for the
// looks at many bytes; the fault, if any.
std::optional<Utf8Fault> decode(std::string& text, const scan::Kernels& kernels) {
  const Utf8Decoding decoded = utf8_text::decode(text, kernels);
  text.resize(decoded.size);
  return decoded.fault;
}

// The fault that decoding `bytes` finds.
std::optional<Utf8Fault> fault_of(std::string bytes) {
  const Utf8Decoding decoded = decode_utf8_text(bytes);
  return decoded.fault;
}

// The decoding tables run on each implementation of the kernels that the
// machine runs.
class Utf8DecoderTest : public testing::TestWithParam<const scan::Kernels*> {};
INSTANTIATE_TEST_SUITE_P(Kernels, Utf8DecoderTest, testing::ValuesIn(scan::runnable_kernels()),
                         [](const testing::TestParamInfo<const scan::Kernels*>& param) { return param.param->name; });

TEST_P(Utf8DecoderTest, FindsFirstFaultOfEachClass) {
  for (const auto& c : kFaultCases) {
    std::string decoded = c.bytes;
    const auto fault = decode(decoded, *GetParam());
    if (c.offset == std::string::npos) {
      EXPECT_FALSE(fault) << c.bytes;
      EXPECT_EQ(c.bytes, decoded);
    } else {
      ASSERT_TRUE(fault) << c.bytes;
      EXPECT_EQ(c.offset, fault->offset) << c.bytes;
      EXPECT_STREQ(c.reason, fault->reason) << c.bytes;
      EXPECT_EQ(static_cast<unsigned char>(c.bytes[c.offset]), fault->byte);
    }
  }
}

// The look that only reads (auto's first question) finds the fault that
// decoding finds.
TEST(Utf8Test, FindingAFaultWithoutDecodingFindsTheSame) {
  for (const auto& c : kFaultCases) {
    const std::optional<Utf8Fault> fault = find_utf8_fault(c.bytes);
    if (c.offset == std::string::npos) {
      EXPECT_FALSE(fault) << c.bytes;
      continue;
    }
    ASSERT_TRUE(fault) << c.bytes;
    EXPECT_EQ(c.offset, fault->offset) << c.bytes;
    EXPECT_STREQ(c.reason, fault->reason) << c.bytes;
  }
}

TEST_P(Utf8DecoderTest, DecodingTurnsEveryLineEndIntoLineFeed) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"a\r\nb\rc\nd", "a\nb\nc\nd"},
      {"\r\r\n\n\r", "\n\n\n\n"},
      {"0123456789\r\n0123456789\r\n", "0123456789\n0123456789\n"},
      {"\xC5\x82\r\n", "\xC5\x82\n"},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    EXPECT_FALSE(decode(text, *GetParam()));
    EXPECT_EQ(c.out, text);
  }
  // Many CR LF lines of every length up to forty, so that CRs stand at
  // every place of a look of sixteen and of thirty-two bytes, several in
  // one look, long after the text began to move down; a lone CR among them.
  std::string in, out;
  for (int round = 0; round < 3; ++round) {
    for (std::size_t length = 0; length <= 40; ++length) {
      const std::string line(length, static_cast<char>('a' + length % 26));
      in += line + (length == 29 && round == 1 ? "\r" : "\r\n");
      out += line + "\n";
    }
  }
  EXPECT_FALSE(decode(in, *GetParam()));
  EXPECT_EQ(out, in);
}

TEST_P(Utf8DecoderTest, FaultOffsetCountsOriginalBytesAfterLineEnds) {
  std::string text = "a\r\nb\r\n\xE4";
  const auto fault = decode(text, *GetParam());
  ASSERT_TRUE(fault);
  EXPECT_EQ(6u, fault->offset);
}

TEST(Utf8Test, DescriptionNamesByteOffsetLineAndColumn) {
  const std::string bytes = ":20:X\r\n:86:Zah\xC5\x82ung \xE4 ok";
  const auto fault = fault_of(bytes);
  ASSERT_TRUE(fault);
  EXPECT_EQ("'utf-8' codec can't decode byte 0xe4 in position 20: invalid continuation byte (line 2, column 13)",
            describe_utf8_fault(bytes, *fault));
}

TEST(Utf8Test, DecodedTextBeforeAFaultDescribesItLikeTheOriginalBytes) {
  // The decoder changes line ends in place; what it leaves before the fault
  // must still give the original offset, line and column.
  const std::string cases[] = {
      "a\r\nb\r\n\xE4",
      "\r\r\n\n\r\xC5\x82x\xFF",
      ":20:X\r\n:86:Zah\xC5\x82ung\r\xE4 ok",
      "0123456789\r\n0123456789\r\n\xED\xA0\x80",
      "ab\r\xC3",
      "\xE4",
  };
  for (const auto& original : cases) {
    const auto expected_fault = fault_of(original);
    ASSERT_TRUE(expected_fault);
    std::string decoded = original;
    const auto fault = decode(decoded, scan::kernels());
    ASSERT_TRUE(fault);
    EXPECT_EQ(describe_utf8_fault(original, *expected_fault), describe_utf8_fault(decoded, *fault));
  }
}

TEST(Utf8Test, DecodesEveryLength) {
  const struct {
    std::string text;
    char32_t cp;
  } cases[] = {{"A", U'A'},
               {"\u0142", U'\u0142'},
               {"\u2028", U'\u2028'},
               {"\U0001F600", U'\U0001F600'},
               {"\U0010FFFF", U'\U0010FFFF'}};
  for (const auto& c : cases) {
    EXPECT_FALSE(fault_of(c.text));
    EXPECT_EQ(c.text.size(), utf8_char_length(c.text, 0));
    EXPECT_EQ(c.cp, decode_utf8_at(c.text, 0));
  }
}

// Thirty-two and sixteen bytes at a time pass whole when they hold ASCII
// and two-byte letters only. A letter, a fault, a CR or a rare character at
// any place of a text, across the places where one look ends and the next
// begins, is found as it is found byte by byte.
TEST_P(Utf8DecoderTest, EveryPlaceOfALongTextIsLookedAt) {
  const struct {
    std::string piece;
    std::size_t fault;  // offset of the fault within the piece, npos: none
    bool rare;
  } pieces[] = {
      {"\u0142", std::string::npos, false},  // ł, two bytes
      {"\u2028", std::string::npos, false},  // three bytes
      {"\xC5", 0, false},                    // a lead byte without its continuation
      {"\x82", 0, false},                    // a continuation byte without its lead
      {"\xC1\x82", 0, false},                // an overlong lead
      {"\r\n", std::string::npos, false},
      {"\x1b", std::string::npos, true},
      {"\t", std::string::npos, false},
      {"\xEF\xBF\xBF", std::string::npos, true},  // U+FFFF
  };
  for (const auto& p : pieces) {
    for (std::size_t at = 0; at < 40; ++at) {
      std::string text = std::string(at, 'a') + p.piece + std::string(40, 'b') + "\u0105";
      std::string expected = text;
      if (p.piece == "\r\n") expected = std::string(at, 'a') + "\n" + std::string(40, 'b') + "\u0105";
      const Utf8Decoding decoded = utf8_text::decode(text, *GetParam());
      if (p.fault != std::string::npos) {
        ASSERT_TRUE(decoded.fault) << at;
        EXPECT_EQ(at + p.fault, decoded.fault->offset) << at;
        continue;
      }
      ASSERT_FALSE(decoded.fault) << testing::PrintToString(p.piece) << " " << at;
      EXPECT_EQ(expected, text.substr(0, decoded.size)) << at;
      const std::vector<std::size_t> rare = p.rare ? std::vector<std::size_t>{at} : std::vector<std::size_t>{};
      EXPECT_EQ(rare, decoded.rare.offsets()) << testing::PrintToString(p.piece) << " " << at;
    }
  }
}

// What the thirty-two-byte stages do with the look at `p`, by their rules
// byte by byte: how many bytes they take (stage 3 all thirty-two), or 0
// when they leave the look to the sixteen-byte one. `room` is how far the
// decoded text lags behind (stage 3 needs thirty-two bytes of it).
std::size_t thirty_two_byte_rule(const unsigned char* p, std::size_t room) {
  bool clean = true, only_high = true, only_crs_before_lfs = true;
  for (std::size_t i = 0; i < 32; ++i) {
    const unsigned char b = p[i];
    const bool stop = (b < 0x20 && b != '\n') || b >= 0x80;
    if (!stop) continue;
    clean = false;
    if (b < 0x80) only_high = false;
    if (b != '\r' || i == 31 || p[i + 1] != '\n') only_crs_before_lfs = false;
  }
  if (clean) return 32;
  if (only_high) {
    for (std::size_t i = 0; i < 32; ++i) {
      const bool lead = p[i] >= 0xC2 && p[i] <= 0xDF, continuation = p[i] >= 0x80 && p[i] <= 0xBF;
      if (lead && i == 31) return 31;  // waits for the next look
      if (lead && !(p[i + 1] >= 0x80 && p[i + 1] <= 0xBF)) return 0;
      if (lead)
        ++i;
      else if (continuation || p[i] >= 0x80)
        return 0;
    }
    return 32;
  }
  return only_crs_before_lfs && room >= 32 ? 32 : 0;
}

// The thirty-two-byte stages take the same looks on every implementation,
// the plain loop included: at every place of a text of ASCII lines ending
// in CR LF, lines of Polish letters ending in LF and lines of both, with
// and without room behind, they take what their rules take, and the text
// they leave is the one decoded byte by byte.
// The decoding of a text as one line: its size, its bytes, its fault, its
// rare characters.
std::string decoding_of(const Utf8Decoding& decoded, const std::string& text) {
  std::string line = std::to_string(decoded.size) + " " + testing::PrintToString(text.substr(0, decoded.size));
  if (decoded.fault) line += " fault " + std::to_string(decoded.fault->offset) + " " + decoded.fault->reason;
  for (const std::size_t offset : decoded.rare.offsets()) line += " rare " + std::to_string(offset);
  return line;
}

TEST_P(Utf8DecoderTest, ATextArrivingInPiecesDecodesAsAWhole) {
  // Characters of every length, CR LF and lone CRs, rare characters and
  // faults, among runs long enough for every look.
  std::vector<std::string> texts = {
      std::string(70, 'a') + "\r\n" + std::string(33, 'b') + "\u0142\r" + std::string(20, 'c') + "\u2028\x1b" +
          "\xF0\x9F\x98\x80\r\r\n" + std::string(40, 'd') + "\xEF\xBF\xBF\u0105",
      std::string(50, 'x') + "\xC5\x82\xC5" + std::string(30, 'y'),
      std::string(45, 'x') + "\r\n\xF0\x9F\x98",
  };
  for (const FaultCase& c : kFaultCases) texts.push_back(c.bytes);
  for (const std::string& original : texts) {
    std::string whole = original;
    const std::string expected = decoding_of(utf8_text::decode(whole, *GetParam()), whole);
    for (std::size_t first = 0; first <= original.size(); ++first) {
      for (const std::size_t second : {first, (first + original.size()) / 2}) {
        std::string text = original;
        utf8_text::Utf8TextDecoder decoder(*GetParam());
        // The bytes that have not arrived are not there yet: anything.
        std::fill(text.begin() + static_cast<std::ptrdiff_t>(second), text.end(), '\xFF');
        std::fill(text.begin() + static_cast<std::ptrdiff_t>(first), text.begin() + static_cast<std::ptrdiff_t>(second),
                  '\xFF');
        text.replace(0, first, original, 0, first);
        decoder.decode(text.data(), first, false);
        text.replace(decoder.decoded_bytes(), second - decoder.decoded_bytes(), original, decoder.decoded_bytes(),
                     second - decoder.decoded_bytes());
        decoder.decode(text.data(), second, false);
        text.replace(decoder.decoded_bytes(), std::string::npos, original, decoder.decoded_bytes());
        decoder.decode(text.data(), text.size(), true);
        EXPECT_EQ(decoding_of(std::move(decoder).result(), text), expected)
            << testing::PrintToString(original) << " after " << first << " and " << second;
      }
    }
  }
}

TEST_P(Utf8DecoderTest, ThirtyTwoByteStagesTakeWhatTheirRulesTake) {
  const std::string polish = "Zap\u0142ata za faktur\u0119 \u017c\u00f3\u0142\u0107 12/2024 \u0105\u015b\u017a\n";
  std::string text;
  for (int i = 0; i < 8; ++i) text += ":61:2401310131C" + std::to_string(i * 37) + ",00NTRF\r\n";
  for (int i = 0; i < 4; ++i) text += polish;
  for (int i = 0; i < 4; ++i) text += ":86:020 tyt: Zaplata za fakture nr " + std::to_string(i) + "\n";
  for (int i = 0; i < 4; ++i) text += polish.substr(0, polish.size() - 1) + "\r\n:86:x\r\n";
  std::size_t clean_looks = 0, crlf_looks = 0, two_byte_looks = 0;
  for (std::size_t at = 0; at + 32 <= text.size(); ++at) {
    for (const std::size_t room : {0, 32}) {
      std::string buffer = std::string(room, '.') + text;
      const auto* look = reinterpret_cast<const unsigned char*>(buffer.data() + room + at);
      const std::size_t expected = thirty_two_byte_rule(look, room);
      const std::string before(buffer.data() + room + at, 32);
      scan::Utf8Run cursor;
      cursor.text = buffer.data() + at;
      cursor.size = buffer.size() - at;
      cursor.in = room;
      const bool taken = GetParam()->decode_utf8_look_32(&cursor);
      ASSERT_EQ(expected != 0, taken) << "at " << at << ", room " << room;
      if (!taken) continue;
      ASSERT_EQ(room + expected, cursor.in) << "at " << at;
      std::string decoded = before.substr(0, expected);
      std::erase(decoded, '\r');
      ASSERT_EQ(decoded, std::string(buffer.data() + at, cursor.out)) << "at " << at;
      if (before.find('\r') != std::string::npos) {
        ++crlf_looks;
      } else if (decoded.size() != before.size() || before.find_first_of("\xC4\xC5\xC3") != std::string::npos) {
        ++two_byte_looks;
      } else {
        ++clean_looks;
      }
    }
  }
  // The text gives every stage work.
  EXPECT_GT(clean_looks, 50u);
  EXPECT_GT(crlf_looks, 50u);
  EXPECT_GT(two_byte_looks, 50u);
}

}  // namespace
}  // namespace common
