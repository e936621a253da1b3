#include "cli/quote.h"

#include <gtest/gtest.h>

#include <string>

namespace cli {
namespace {

TEST(QuoteTest, QuotesLikeArgparseMessages) {
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {"XML", "'XML'"},
      {"", "''"},
      {"it's", "\"it's\""},
      {"say \"x\"", "'say \"x\"'"},
      {"both'\"", "'both\\'\"'"},
      {"back\\slash", "'back\\\\slash'"},
      {"tab\tnl\ncr\r", "'tab\\tnl\\ncr\\r'"},
      {std::string("\0\x1f\x7f", 3), "'\\x00\\x1f\\x7f'"},
      {"zażółć", "'zażółć'"},
      {"\u0085\u00a0\u00ad", "'\\x85\\xa0\\xad'"},  // C1 control, no-break space, soft hyphen
      {"\u200b\u2028\u3000\ufeff", "'\\u200b\\u2028\\u3000\\ufeff'"},
      {"\ue000\U000f0000\U000e0020", "'\\ue000\\U000f0000\\U000e0020'"},
      {"\ufffe", "'\\ufffe'"},
      {"\U00013438\U00013439", "'\\U00013438\U00013439'"},  // U+13439 is Cf from Unicode 15.0.0 on
      {"😀 €", "'😀 €'"},
      {"\xff"
       "a\xc3",
       "'\\udcffa\\udcc3'"},  // bytes outside UTF-8, as Python's surrogateescape
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, quote(c.text)) << c.text;
}

}  // namespace
}  // namespace cli
