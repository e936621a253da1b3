#include <gtest/gtest.h>

#include <string>

#include "reader/detail_text.h"
#include "reader/mt940_parser.h"

namespace reader {
namespace {

// "code|title|name|account", a dash for an absent field and "?" for one
// the result does not hold.
std::string show(const TransactionDetails& details) {
  std::string out;
  for (TxField field : {TxField::bank_operation_code, TxField::title, TxField::counterparty_name,
                        TxField::counterparty_account}) {
    if (!out.empty()) out += '|';
    const Field& value = details[field];
    out += value.is_missing() ? std::string("?") : value.is_absent() ? std::string("-") : std::string(value.text());
  }
  return out;
}

// Every field other than the four stays untouched.
void expect_only_detail_fields(const TransactionDetails& details, const std::string& text) {
  for (std::size_t i = 0; i < kTxFieldCount; ++i) {
    const auto field = static_cast<TxField>(i);
    if (field == TxField::bank_operation_code || field == TxField::title || field == TxField::counterparty_name ||
        field == TxField::counterparty_account) {
      EXPECT_FALSE(details.fields[i].is_missing()) << text << ": " << TX_FIELD_NAMES[i];
    } else {
      EXPECT_TRUE(details.fields[i].is_missing()) << text << ": " << TX_FIELD_NAMES[i];
    }
  }
}

TEST(Tag86Test, ReadsCodeAndKeywords) {
  const MT940Parser parser;
  common::TextArena arena;
  const struct {
    std::string text, expected;  // expected: code|title|name|account
  } cases[] = {
      {"020 Przelew przychodzący; tyt: Faktura FV 12; dla: Odbiorca Testowy; na rach.: 12345678",
       "020|Faktura FV 12|Odbiorca Testowy|12345678"},
      {"TYT.: Czynsz; DLA: ABC SP. Z O.O.; NA RACH.: 987", "-|Czynsz|ABC SP. Z O.O.|987"},
      {"Tytuł: Zapłata za fakturę", "-|Tytuł: Zapłata za fakturę|-|-"},
      {"Instytut: Badań", "-|Instytut: Badań|-|-"},
      {"Tyt:Abonament", "-|Abonament|-|-"},
      {"tyt: A; tyt: B", "-|A|-|-"},
      {"tyt:; tyt: B", "-|B|-|-"},
      {"Opłata; tyt:", "-|Opłata|-|-"},
      {"Zwrot tyt: ; dla: ;", "-|||-"},
      {"xtyt: Y; ADLA: Z", "-|Y|Z|-"},
      {"tyt: Faktura 7 dla: Firma na rach.: 55", "-|Faktura 7 dla: Firma na rach.: 55|Firma na rach.: 55|55"},
      {"dla: Odbiorca Testowy; na rach.: 123", "-|dla: Odbiorca Testowy|Odbiorca Testowy|123"},
      {"020 Przelew; dla: X", "020|Przelew|X|-"},
      {"123 456 Zakup", "123|456 Zakup|-|-"},
      {"020Przelew", "-|020Przelew|-|-"},
      {"0201 Przelew", "-|0201 Przelew|-|-"},
      {"020", "-|020|-|-"},
      {"020~00PRZELEW~20Faktura 12~32Odbiorca Testowy", "-|020~00PRZELEW~20Faktura 12~32Odbiorca Testowy|-|-"},
      {"tyt : A", "-|tyt : A|-|-"},
      {"na rach.: PL12345", "-|na rach.: PL12345|-|-"},
      {"na rach: 12 3456 7890", "-|na rach: 12 3456 7890|-|12"},
      {"na rachunek: 123", "-|na rachunek: 123|-|-"},
      {"Kwota na rach.: 00123", "-|Kwota na rach.: 00123|-|00123"},
      {"; tyt", "-||-|-"},
      {"", "-||-|-"},
      // Further edges of the keywords.
      {"tyt..: A", "-|tyt..: A|-|-"},                  // at most one full stop
      {"dla.: A", "-|dla.: A|-|-"},                    // none at all for "dla"
      {"na  rach: 1", "-|na  rach: 1|-|-"},            // exactly one space
      {"NA RACH:1;na rach: 2", "-|NA RACH:1|-|1"},
      {"na rach.: X; na rach.: 42", "-|na rach.: X|-|42"},  // a later occurrence that counts
      {"na rach.: \uFF14\uFF12x", "-|na rach.: \uFF14\uFF12x|-|\uFF14\uFF12"},  // digits of any script
      {"dla: a;dla: b", "-|dla: a|a|-"},
      {"dla:", "-|dla:|-|-"},
      {"DlA: MiXed", "-|DlA: MiXed|MiXed|-"},
      {"\u0163yt: A", "-|\u0163yt: A|-|-"},            // no letter but the ASCII ones matches
      {"tyt:  ;tyt: x", "-||-|-"},                     // white space before ";" is a value
      // Leading code: three digits of any script and a space.
      {"\uFF10\uFF12\uFF10 Zakup", "\uFF10\uFF12\uFF10|Zakup|-|-"},
      {"02 Zakup", "-|02 Zakup|-|-"},
      {"020 ", "020||-|-"},
      {"020 tyt: T; dla: D", "020|T|D|-"},
      {"020 ;x", "020||-|-"},
  };
  for (const auto& c : cases) {
    const TransactionDetails details = parser._parse_86(c.text);
    EXPECT_EQ(c.expected, show(details)) << c.text;
    expect_only_detail_fields(details, c.text);
    // A one-line value reads the same through the tag (normalisation aside).
    if (is_normalised_detail_text(c.text)) {
      EXPECT_EQ(c.expected, show(parser._parse_tag_86(c.text, arena))) << c.text;
    }
  }
}

TEST(Tag86Test, NormalisesTheValue) {
  NormalisedDetailText normalised;
  const struct {
    std::string value, normalised;
  } cases[] = {
      {"a b", "a b"},
      {"  a \t b \n\n c  ", "a b c"},
      {"020\n\tZakup", "020 Zakup"},
      {"dla: ABC\n  SP. Z O.O.", "dla: ABC SP. Z O.O."},
      {"a\u00A0\u2028b\u3000", "a b"},
      {"a\u200Bb", "a\u200Bb"},  // a zero-width space is no white space
      {"", ""},
      {" \n\t ", ""},
      {"x\n", "x"},
      {"a b", "a b"},  // after longer values the storage is reused
  };
  for (const auto& c : cases) {
    normalised.assign(c.value);
    EXPECT_EQ(c.normalised, normalised.text()) << c.value;
    EXPECT_EQ(c.value == c.normalised, is_normalised_detail_text(c.value)) << c.value;
  }
}

TEST(Tag86Test, ReadsValuesOfSeveralLines) {
  const MT940Parser parser;
  common::TextArena arena;
  const struct {
    std::string value, expected;
  } cases[] = {
      {"020\n\tZakup", "020|Zakup|-|-"},
      {"dla: ABC\n  SP. Z O.O.", "-|dla: ABC SP. Z O.O.|ABC SP. Z O.O.|-"},
      {"911 TRANSAKCJA; Z RACH.: \n561140; OD: JAN NOWAK  \nUL. NIJAKA 1; TYT.: PRZELEW SRODKOW   ; \nTNR: 1",
       "911|PRZELEW SRODKOW|-|-"},
      {"tyt: A\nB;\n na rach.:\n 0012", "-|A B|-|0012"},
      {"\n\n", "-||-|-"},
      {"  020  Zakup  ", "020|Zakup|-|-"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, show(parser._parse_tag_86(c.value, arena))) << c.value;
}

TEST(Tag86Test, KeptTextsOutliveTheNormalisedText) {
  // Texts of a normalised value are kept in the value or the arena, never in
  // the buffer that the next tag reuses.
  const MT940Parser parser;
  common::TextArena arena;
  const std::string first = "020  Przelew\n tyt: Faktura\nFV 12;\ndla: Firma;  na rach.: 123";
  const TransactionDetails details = parser._parse_tag_86(first, arena);
  parser._parse_tag_86(std::string(200, 'x') + "\n" + std::string(200, 'y'), arena);
  EXPECT_EQ("020|Faktura FV 12|Firma|123", show(details));
  // A part that stands unchanged in the value is not copied.
  EXPECT_GE(details[TxField::counterparty_name].text().data(), first.data());
  EXPECT_LT(details[TxField::counterparty_name].text().data(), first.data() + first.size());
}

TEST(Tag86Test, PartsAreFoundWhereTheyStandInTheValue) {
  const struct {
    std::string value, part, in_value;  // in_value "-": the part does not stand there unchanged
  } cases[] = {
      {"a  b\nccc d", "ccc d", "ccc d"},
      {"a  b\nccc d", "b ccc", "-"},  // spans a line break
      {"a  b\nccc d", "a b", "-"},    // spans two spaces
      {"a  b\nccc d", "cc", "cc"},
      {"a  b\nccc d", "d", "d"},
      {"  x y\tz ", "x y", "x y"},
      {"  x y\tz ", "y z", "-"},
      {"  x y\tz ", "z", "z"},
      {"\u00A0x\u00A0y", "x y", "-"},  // a no-break space is no plain space
  };
  NormalisedDetailText normalised;
  for (const auto& c : cases) {
    normalised.assign(c.value);
    const std::size_t at = normalised.text().find(c.part);
    ASSERT_NE(std::string::npos, at) << c.value;
    const auto found = normalised.in_value(normalised.text().substr(at, c.part.size()));
    if (c.in_value == "-") {
      EXPECT_FALSE(found) << c.value << " / " << c.part;
      continue;
    }
    ASSERT_TRUE(found) << c.value << " / " << c.part;
    EXPECT_EQ(c.in_value, *found);
    EXPECT_GE(found->data(), c.value.data());
    EXPECT_LE(found->data() + found->size(), c.value.data() + c.value.size());
  }
}

TEST(Tag86Test, SubfieldSeparatorReadsSubfieldsAndFillsNothing) {
  const MT940Parser parser("~");
  EXPECT_EQ("~", parser.subfield_separator());
  const SubfieldList expected = {{"02", "0"}, {"00", "PRZELEW"}, {"20", "X"}, {"32", "Odbiorca Testowy"}, {"ąb", ""}};
  EXPECT_EQ(expected, parser._parse_subfields("020~00PRZELEW~20Faktura 12~32Odbiorca Testowy~20 X ~3~~ąb"));
  EXPECT_EQ(SubfieldList({{"ab", "c"}}), parser._parse_subfields("abc"));

  common::TextArena arena;
  // A separator in the text: every field of the result is missing, so the
  // transaction keeps what its :61: line gave.
  EXPECT_EQ("?|?|?|?", show(parser._parse_tag_86("020~00PRZELEW~20Faktura", arena)));
  // Without it the text is read as free text.
  EXPECT_EQ("020|Przelew|X|-", show(parser._parse_tag_86("020 Przelew; dla: X", arena)));
}

TEST(Tag86Test, EmptyOrNoSeparatorMeansFreeText) {
  for (const MT940Parser& parser : {MT940Parser(), MT940Parser(""), MT940Parser(std::nullopt)}) {
    EXPECT_EQ("", parser.subfield_separator());
    EXPECT_TRUE(parser._parse_subfields("020~00PRZELEW").empty());
    common::TextArena arena;
    EXPECT_EQ("-|020~00PRZELEW|-|-", show(parser._parse_tag_86("020~00PRZELEW", arena)));
  }
}

}  // namespace
}  // namespace reader
