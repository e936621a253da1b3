#include "cli/run.h"

#include <gtest/gtest.h>

#include <string>

namespace cli {
namespace {

// The command line admits only "json" and "xml"; the run itself ignores
// letter case in the format it is given.
TEST(RunTest, FormatSelectionIgnoresLetterCase) {
  struct Case {
    std::string format;
    bool xml;
  } cases[] = {
      {"xml", true},   {"XML", true},   {"Xml", true},    {"xmL", true},  {"json", false},
      {"JSON", false}, {"xmll", false}, {"xm", false},    {"", false},    {" xml", false},
      {"x-l", false},  {"xml\n", false}, {"ｘml", false},  // a fullwidth x
  };
  for (const Case& c : cases) EXPECT_EQ(c.xml, is_xml(c.format)) << "\"" << c.format << "\"";
}

}  // namespace
}  // namespace cli
