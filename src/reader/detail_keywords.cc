#include "reader/detail_keywords.h"

#include <algorithm>

#include "common/scan/scan.h"
#include "common/text/ascii.h"
#include "common/text/char_class.h"

namespace reader {
namespace {

// "^\s*(\d{3})\s+(.*)$": on a match, `code` is the three digits and `rest`
// what follows the white space after them.
bool match_leading_code(std::string_view text, std::string_view& code, std::string_view& rest) {
  const std::size_t code_begin = common::skip_white_space(text, 0);
  std::size_t pos = code_begin;
  for (int i = 0; i < 3; ++i) {
    const common::DigitMatch digit = common::match_digit(text, pos);
    if (digit.length == 0) return false;
    pos += digit.length;
  }
  const std::size_t rest_begin = common::skip_white_space(text, pos);
  if (rest_begin == pos) return false;  // "\s+" needs at least one
  // "(.*)$" takes the rest: a normalised text holds no line feed.
  code = text.substr(code_begin, pos - code_begin);
  rest = text.substr(rest_begin);
  return true;
}

// One keyword: its letters (matched in either ASCII case; the space of
// "na rach" only by itself, as no letter folds to it), whether one full stop
// may stand before its colon, and the pattern it stands for.
struct Keyword {
  std::string_view letters;
  bool full_stop;
};
constexpr Keyword kTitleKeyword{"tyt", true};        // "tyt\.?:\s*([^;]+)"
constexpr Keyword kNameKeyword{"dla", false};        // "dla:\s*([^;]+)"
constexpr Keyword kAccountKeyword{"na rach", true};  // "na rach\.?:\s*(\d+)"

// True when the keyword ends right before the colon at `colon`. A keyword
// is found through its colon: each occurrence has its own colon, so taking
// the colons in order takes the occurrences in order.
// The keyword's letters are lower case: each byte of the text is folded
// and compared with its letter.
inline bool keyword_before(std::string_view text, std::size_t colon, const Keyword& keyword) {
  std::size_t end = colon;
  if (keyword.full_stop && end > 0 && text[end - 1] == '.') --end;
  if (end < keyword.letters.size()) return false;
  const char* const word = text.data() + end - keyword.letters.size();
  for (std::size_t i = 0; i < keyword.letters.size(); ++i) {
    if (common::ascii_lower(word[i]) != keyword.letters[i]) return false;
  }
  return true;
}

// "keyword:\s*([^;]+)" for the occurrence whose colon ends at `after`: it
// counts when at least one character stands between the colon and the next
// ";" (or the end); the value is that stretch, trimmed.
bool text_after(std::string_view text, std::size_t after, std::string_view& value) {
  const std::size_t stretch_end = std::min(text.find(';', after), text.size());
  if (stretch_end == after) return false;
  value = common::trim(text.substr(after, stretch_end - after));
  return true;
}

// "\s*(\d+)" after the colon: it counts when a decimal digit follows the
// white space; the value is the unbroken run of digits.
bool digits_after(std::string_view text, std::size_t after, std::string_view& value) {
  const std::size_t begin = common::skip_white_space(text, after);
  std::size_t end = begin;
  for (;;) {
    end = common::scan::end_of_ascii_digits(text, end);
    const std::size_t length = common::match_digit(text, end).length;  // a digit of another script
    if (length == 0) break;
    end += length;
  }
  if (end == begin) return false;
  value = text.substr(begin, end - begin);
  return true;
}

// The leading code and the account are runs of decimal digits (of any
// script), which no format escapes.
struct DetailDigits : common::PlainTextMaker {
  static common::PlainText of(std::string_view digits) { return matched_plain_text(digits); }
};

}  // namespace

TransactionDetails _parse_86(std::string_view text) {
  TransactionDetails details;
  std::string_view code, rest = text;
  if (match_leading_code(text, code, rest)) details.bank_operation_code = DetailDigits::of(code);

  // The three searches are independent; each takes its keyword's first
  // occurrence that counts. They share one walk over the colons of the text.
  bool has_title = false, has_name = false, has_account = false;
  std::string_view found;
  for (std::size_t colon = rest.find(':'); colon != std::string_view::npos && !(has_title && has_name && has_account);
       colon = rest.find(':', colon + 1)) {
    // Most colons follow no keyword: the letter before the colon (or before
    // its full stop) tells at once. Title and account keywords end in "t"
    // and "h", the name keyword in "a".
    if (colon == 0) continue;
    const char last = common::ascii_lower(rest[colon - 1]);
    const char before_stop = last == '.' && colon > 1 ? common::ascii_lower(rest[colon - 2]) : '\0';
    if (!has_title && (last == 't' || before_stop == 't') && keyword_before(rest, colon, kTitleKeyword) &&
        text_after(rest, colon + 1, found)) {
      details.title = found;
      has_title = true;
    }
    if (!has_name && last == 'a' && keyword_before(rest, colon, kNameKeyword) && text_after(rest, colon + 1, found)) {
      details.counterparty_name = found;
      has_name = true;
    }
    if (!has_account && (last == 'h' || before_stop == 'h') && keyword_before(rest, colon, kAccountKeyword) &&
        digits_after(rest, colon + 1, found)) {
      details.counterparty_account = DetailDigits::of(found);
      has_account = true;
    }
  }
  // Without a title keyword the title is what stands before the first ";".
  if (!has_title) details.title = common::trim(rest.substr(0, rest.find(';')));
  return details;
}

}  // namespace reader
