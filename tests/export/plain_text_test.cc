#include "common/text/plain_text.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text/rare_characters.h"
#include "export/json_escape.h"
#include "export/xml_text.h"

namespace exporter {
namespace {

// The writers copy a plain text unchecked: every byte that a plain literal
// may hold is one that neither format escapes and that begins no character
// XML forbids.
TEST(PlainTextTest, LiteralBytesNeedNoEscapeInEitherFormat) {
  int allowed = 0;
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    if (!common::is_plain_literal_byte(c)) continue;
    ++allowed;
    const std::string text(1, c);
    EXPECT_FALSE(json_needs_escape(text)) << b;
    EXPECT_FALSE(xml_needs_escape(text)) << b;
    EXPECT_FALSE(common::is_rare_candidate(static_cast<unsigned char>(b))) << b;
  }
  EXPECT_EQ(256 - 0x20 - 5 - 1, allowed);  // all but the controls, " \ & < > and EF
}

TEST(PlainTextTest, LiteralsKeepTheirText) {
  constexpr common::PlainText text = common::PlainText::literal("Brak tytułu");
  static_assert(text.view() == "Brak tytułu");
  EXPECT_TRUE(common::PlainText().empty());
  EXPECT_EQ(common::PlainText::literal("C"), common::PlainText::literal("C"));
}

}  // namespace
}  // namespace exporter
