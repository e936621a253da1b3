#include "reader/date.h"

#include "common/scan/scan.h"
#include "common/text/char_class.h"
#include "common/text/utf8.h"

namespace reader {
namespace {

// Where each of the six characters of `text` begins, and whether `text` is
// exactly six characters whose first two are decimal digits; `yy` is their
// value.
struct SixDigits {
  std::size_t starts[7];  // the end of the text last
  int yy = 0;
};

bool split_six_digits(std::string_view text, SixDigits& six) {
  std::size_t characters = 0, pos = 0;
  while (pos < text.size() && characters < 6) {
    six.starts[characters++] = pos;
    pos += common::utf8_char_length(text, pos);
  }
  six.starts[6] = pos;
  if (characters != 6 || pos != text.size()) return false;
  const common::DigitMatch first = common::match_digit(text, 0);
  const common::DigitMatch second = common::match_digit(text, six.starts[1]);
  if (first.length == 0 || second.length == 0) return false;
  six.yy = first.value * 10 + second.value;
  return true;
}

// The date text of the six characters `d` that `six` splits. Two-digit
// years up to 50 are this century, later ones the last. Month and day are
// copied as they stand, without any range test.
char* write_date(char* out, std::string_view d, const SixDigits& six) {
  const std::string_view month = d.substr(six.starts[2], six.starts[4] - six.starts[2]);
  const std::string_view day = d.substr(six.starts[4]);
  const int year = six.yy <= 50 ? 2000 + six.yy : 1900 + six.yy;
  const char year_digits[] = {static_cast<char>('0' + year / 1000), static_cast<char>('0' + year / 100 % 10),
                              static_cast<char>('0' + year / 10 % 10), static_cast<char>('0' + year % 10), '-'};
  out = common::scan::copy_bytes(out, {year_digits, sizeof year_digits});
  out = common::scan::copy_bytes(out, month);
  *out++ = '-';
  return common::scan::copy_bytes(out, day);
}

}  // namespace

common::PlainText DateTexts::write_other_digits(std::string_view d, char* out) {
  SixDigits six;
  if (!split_six_digits(d, six)) return {};
  for (std::size_t i = 2; i < 6; ++i) {
    if (common::match_digit(d, six.starts[i]).length != six.starts[i + 1] - six.starts[i]) return {};
  }
  const char* const end = write_date(out, d, six);
  return matched_plain_text({out, static_cast<std::size_t>(end - out)});
}

char* write_date_text(std::string_view six_digits, char* out) {
  const std::string_view d = six_digits;
  if (const common::PlainText text = DateTexts::write(d, out); !text.empty()) return out + text.view().size();
  // Six characters whose first two are digits: the others as they stand.
  SixDigits six;
  if (!split_six_digits(d, six)) return common::scan::copy_bytes(out, d.substr(0, kDateTextRoom));
  return write_date(out, d, six);
}

void _parse_date(std::string_view date_str, std::string& out) {
  // Six characters, not bytes: the digits may be of any script. Anything
  // else comes back unchanged.
  SixDigits six;
  if (!split_six_digits(date_str, six)) {
    out.assign(date_str);
    return;
  }
  char text[kDateTextRoom];
  out.assign(text, write_date_text(date_str, text));
}

}  // namespace reader
