#include <gtest/gtest.h>

#include <string>

#include "reader/detail_text.h"
#include "reader/mt940_parser.h"
#include "reader/tag86.h"
#include "record_dump.h"

namespace reader {
namespace {

// "code|title|name|account", a dash for a field without a value, "?" for
// the whole when the text gives nothing.
std::string show(const TransactionDetails& details) {
  std::string out;
  const std::optional<std::string_view> texts[] = {testing::view_of(details.bank_operation_code), details.title,
                                                   details.counterparty_name,
                                                   testing::view_of(details.counterparty_account)};
  for (const auto& text : texts) {
    if (&text != texts) out += '|';
    out += text ? std::string(*text) : "-";
  }
  return out;
}

std::string show(const std::optional<TransactionDetails>& details) { return details ? show(*details) : "?"; }

// _parse_tag_86 with the given subfield separator.
std::optional<TransactionDetails> read_tag(std::string_view value, std::string_view separator = "") {
  static NormalisedDetailText text;
  return _parse_tag_86(value, separator, text);
}

TEST(Tag86Test, ReadsCodeAndKeywords) {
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
      {"tyt..: A", "-|tyt..: A|-|-"},        // at most one full stop
      {"dla.: A", "-|dla.: A|-|-"},          // none at all for "dla"
      {"na  rach: 1", "-|na  rach: 1|-|-"},  // exactly one space
      {"NA RACH:1;na rach: 2", "-|NA RACH:1|-|1"},
      {"na rach.: X; na rach.: 42", "-|na rach.: X|-|42"},                      // a later occurrence that counts
      {"na rach.: \uFF14\uFF12x", "-|na rach.: \uFF14\uFF12x|-|\uFF14\uFF12"},  // digits of any script
      {"dla: a;dla: b", "-|dla: a|a|-"},
      {"dla:", "-|dla:|-|-"},
      {"DlA: MiXed", "-|DlA: MiXed|MiXed|-"},
      {"\u0163yt: A", "-|\u0163yt: A|-|-"},  // no letter but the ASCII ones matches
      {"tyt:  ;tyt: x", "-||-|-"},           // white space before ";" is a value
      // Leading code: three digits of any script and a space.
      {"\uFF10\uFF12\uFF10 Zakup", "\uFF10\uFF12\uFF10|Zakup|-|-"},
      {"02 Zakup", "-|02 Zakup|-|-"},
      {"020 ", "020||-|-"},
      {"020 tyt: T; dla: D", "020|T|D|-"},
      {"020 ;x", "020||-|-"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, show(_parse_86(c.text))) << c.text;
    // A value that is its own normalised form reads the same through the tag.
    NormalisedDetailText normalised;
    normalised.assign(c.text);
    if (normalised.text() == c.text) {
      EXPECT_EQ(c.expected, show(read_tag(c.text))) << c.text;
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
  }
}

TEST(Tag86Test, ReadsValuesOfSeveralLines) {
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
  for (const auto& c : cases) EXPECT_EQ(c.expected, show(read_tag(c.value))) << c.value;
}

TEST(Tag86Test, ATextHoldingTheSubfieldSeparatorFillsNothing) {
  // The transaction keeps what its :61: line gave.
  EXPECT_EQ("?", show(read_tag("020~00PRZELEW~20Faktura", "~")));
  EXPECT_EQ("?", show(read_tag("020\n~00PRZELEW", "~")));
  // Without it the text is read as free text.
  EXPECT_EQ("020|Przelew|X|-", show(read_tag("020 Przelew; dla: X", "~")));
  EXPECT_EQ("-|020~00PRZELEW|-|-", show(read_tag("020~00PRZELEW")));
}

TEST(Tag86Test, TheReaderPassesItsSeparatorOn) {
  EXPECT_EQ("stmt{txn{date='2024-01-31' side='C' amt=1 code='NTRF'}}",
            testing::dump(MT940Parser("~").parse_content(
                common::TextBuffer::copy_of(":20:A\n:61:240131C1,00NTRF\n:86:020~00X"))));
  EXPECT_EQ("stmt{txn{date='2024-01-31' side='C' amt=1 title='020~00X'}}",
            testing::dump(
                MT940Parser().parse_content(common::TextBuffer::copy_of(":20:A\n:61:240131C1,00NTRF\n:86:020~00X"))));
}

}  // namespace
}  // namespace reader
