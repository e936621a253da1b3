#include "export/xml_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace exporter {
namespace {

TEST(XmlElementNameTest, MakesAValidNameOfEveryKey) {
  const struct {
    const char* key;
    const char* name;
  } cases[] = {
      {"endToEndId", "endToEndId"},
      {"xlGIDTyp", "xlGIDTyp"},
      {"1st", "field_1st"},
      {"_id", "field__id"},
      {"data operacji", "data_operacji"},
      {"kwota-zł", "kwota_z_"},
      {"ó", "field__"},
      {"a\xf0\x9f\x98\x80" "b", "a_b"},  // a character beyond U+FFFF is one character
      {"Zażółć", "Za____"},
      {"x.y:z", "x_y_z"},
      {"9", "field_9"},
      {"", "field_"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.name, xml_element_name(c.key)) << c.key;
}

// The writer takes a key as it stands when the quick check says that the
// name rule would not change it: the check must agree with the rule.
TEST(XmlElementNameTest, TheQuickCheckAgreesWithTheRule) {
  std::vector<std::string> keys = {"", "a", "Z9", "field_", "_", "9a", "ó", "aó", "a b", "a-b", "ntry", "xlGIDTyp"};
  for (int c = 0; c < 256; ++c) {
    std::string key(1, static_cast<char>(c));
    keys.push_back(key);
    key.insert(key.begin(), 'x');
    keys.push_back(key);
  }
  for (const std::string& key : keys) {
    EXPECT_EQ(xml_element_name(key) == key, is_xml_element_name_unchanged(key)) << testing::PrintToString(key);
  }
}

}  // namespace
}  // namespace exporter
