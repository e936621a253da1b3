#include "export/xml_name.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace exporter
