// Plain reference versions of the reader's text rules for the fuzz targets,
// written on decoded characters with std::string and without the reader's
// shortcuts (byte tables, word-at-a-time scans, views that avoid copies):
// the statement separator "[\-_]{1,2}\s*\n\s*_", the clean-up of a piece,
// the tag lines "^:(\d{2}[A-Z]?):(.*)$", the amount conversion, dates,
// balances, the :61: statement line (as banks write it: the type code
// "[A-Z][A-Z0-9]{3}", the entry date "(\d{4}| {4})?", single slashes in the
// reference) and the :86: detail text; and the cut of a piece into one part
// per statement at ":20:", "-" and "-}" lines.
//
// Ill-formed bytes count as one-byte characters of no class, as they do in
// the reader.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/text/char_class.h"
#include "reference_utf8.h"

namespace fuzz {

// `text` with every CR LF pair and every other CR made one LF.
inline std::string ref_fold_line_ends(std::string_view text) {
  std::string folded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      folded += text[i];
      continue;
    }
    folded += '\n';
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return folded;
}

// A text as characters, each with its byte offset; offsets.back() is the
// text's size.
struct CharText {
  std::vector<char32_t> chars;  // ill-formed bytes as 0x110000 + byte: no class
  std::vector<std::size_t> offsets;
};

inline CharText to_chars(std::string_view text) {
  CharText result;
  for (std::size_t pos = 0; pos < text.size();) {
    const RefChar c = ref_char_at(text, pos);
    result.chars.push_back(c.well_formed ? c.cp : 0x110000 + static_cast<unsigned char>(text[pos]));
    result.offsets.push_back(pos);
    pos += c.length;
  }
  result.offsets.push_back(text.size());
  return result;
}

inline bool ref_space(char32_t c) { return c < 0x110000 && ref_is_white_space(c); }
inline bool ref_digit(char32_t c) { return c < 0x110000 && common::decimal_digit_value(c) >= 0; }
inline bool dash_or_underscore(char32_t c) { return c == '-' || c == '_'; }

// The statement separator matched at character `start`: the character index
// just after it, or nothing. Tries "{1,2}" greedily, then "\s*\n\s*_" with
// backtracking over the white space.
inline std::optional<std::size_t> ref_separator_at(const CharText& t, std::size_t start) {
  const std::size_t n = t.chars.size();
  for (std::size_t k = 2; k >= 1; --k) {
    if (start + k > n) continue;
    bool prefix = true;
    for (std::size_t i = 0; i < k; ++i) prefix = prefix && dash_or_underscore(t.chars[start + i]);
    if (!prefix) continue;
    std::size_t run_end = start + k;
    while (run_end < n && ref_space(t.chars[run_end])) ++run_end;
    // "\s*" gives back characters until a line feed stands next, then the
    // second "\s*" takes the rest of the run, which "_" must follow. Every
    // line feed of the run leaves the same rest, so the last one decides.
    for (std::size_t lf = run_end; lf-- > start + k;) {
      if (t.chars[lf] != '\n') continue;
      std::size_t after = lf + 1;
      while (after < n && ref_space(t.chars[after])) ++after;
      if (after < n && t.chars[after] == '_') return after + 1;
      break;
    }
  }
  return std::nullopt;
}

// A stretch of a CharText: characters [begin, end).
struct CharRange {
  std::size_t begin = 0, end = 0;
};

inline CharRange ref_trim_range(const CharText& t, CharRange r) {
  while (r.begin < r.end && ref_space(t.chars[r.begin])) ++r.begin;
  while (r.end > r.begin && ref_space(t.chars[r.end - 1])) --r.end;
  return r;
}

// "\s*[\-_]+$" on a trimmed stretch.
inline CharRange ref_remove_final_run(const CharText& t, CharRange r) {
  if (r.end > r.begin && dash_or_underscore(t.chars[r.end - 1])) {
    while (r.end > r.begin && dash_or_underscore(t.chars[r.end - 1])) --r.end;
    while (r.end > r.begin && ref_space(t.chars[r.end - 1])) --r.end;
  }
  return r;
}

// Trimming, "^_\s*" and then "\s*[\-_]+$", on a piece between separators.
inline CharRange ref_clean_up(const CharText& t, CharRange r) {
  r = ref_trim_range(t, r);
  if (r.begin < r.end && t.chars[r.begin] == '_') {
    ++r.begin;
    while (r.begin < r.end && ref_space(t.chars[r.begin])) ++r.begin;
  }
  return ref_remove_final_run(t, r);
}

// Whether the line that begins at character `line` starts with `prefix`.
inline bool ref_line_starts(const CharText& t, std::size_t line, std::size_t end, std::string_view prefix) {
  if (line + prefix.size() > end) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (t.chars[line + i] != static_cast<char32_t>(prefix[i])) return false;
  }
  return true;
}

// Whether the line [line, end) matches "^:(\d{2}[A-Z]?):(.*)$".
inline bool ref_tag_line(const CharText& t, std::size_t line, std::size_t end) {
  if (end - line < 4 || t.chars[line] != ':' || !ref_digit(t.chars[line + 1]) || !ref_digit(t.chars[line + 2])) {
    return false;
  }
  std::size_t i = line + 3;
  if (t.chars[i] >= 'A' && t.chars[i] <= 'Z' && i + 1 < end && t.chars[i + 1] == ':') ++i;
  return t.chars[i] == ':';
}

// Whether the line [line, end) is "-" alone once trimmed.
inline bool ref_dash_line(const CharText& t, std::size_t line, std::size_t end) {
  const CharRange trimmed = ref_trim_range(t, {line, end});
  return trimmed.end - trimmed.begin == 1 && t.chars[trimmed.begin] == '-';
}

// The statement parts of a cleaned-up piece: a line that begins with ":20:"
// cuts before itself when the part already holds such a line, and then the
// part ends at the first line that is "-" alone after its last tag line, if
// there is one (the lines from there to the cut belong to no part); a line
// that begins with "-}" ends the part, and the lines from it up to the next
// ":20:" line belong to no part. A part ended either way is trimmed and
// loses "\s*[\-_]+$"; the last part, when nothing ended it, stays as it is.
inline std::vector<CharRange> ref_statement_parts(const CharText& t, CharRange piece) {
  std::vector<std::size_t> lines;
  for (std::size_t i = piece.begin; i < piece.end; ++i) {
    if (i == piece.begin || t.chars[i - 1] == '\n') lines.push_back(i);
  }
  std::vector<CharRange> parts;
  auto ended = [&](std::size_t begin, std::size_t end) {
    parts.push_back(ref_remove_final_run(t, ref_trim_range(t, {begin, end})));
  };
  bool open = true;  // a part is open, begun at `open_begin`
  std::size_t open_begin = piece.begin;
  bool open_has_20 = false;
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t dash_after_tag = kNone;  // the first "-" line after the open part's last tag line
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::size_t line = lines[index];
    const std::size_t line_end = index + 1 < lines.size() ? lines[index + 1] - 1 : piece.end;
    const bool starts_20 = ref_line_starts(t, line, piece.end, ":20:");
    const bool cut = open && starts_20 && open_has_20;
    if (cut) ended(open_begin, dash_after_tag != kNone ? dash_after_tag : line);
    if (ref_tag_line(t, line, line_end)) {
      dash_after_tag = kNone;
    } else if (dash_after_tag == kNone && ref_dash_line(t, line, line_end)) {
      dash_after_tag = line;
    }
    if (cut) {
      open_begin = line;
    } else if (!open && starts_20) {
      open = true;
      open_begin = line;
      open_has_20 = true;
    } else if (open && starts_20) {
      open_has_20 = true;
    } else if (open && ref_line_starts(t, line, piece.end, "-}")) {
      ended(open_begin, line);
      open = false;
      open_has_20 = false;
    }
  }
  if (open) parts.push_back({open_begin, piece.end});
  return parts;
}

// A statement block and the byte offset in the text where it begins.
struct RefBlock {
  std::size_t offset = 0;
  std::string text;
};

// The statement blocks of a text: the parts of the cleaned-up pieces
// between separators that hold ":20:".
inline std::vector<RefBlock> ref_statement_blocks(std::string_view text) {
  const CharText t = to_chars(text);
  std::vector<RefBlock> blocks;
  std::size_t piece_begin = 0;
  std::size_t search = 0;
  for (;;) {
    std::size_t separator_begin = t.chars.size(), separator_end = t.chars.size();
    for (std::size_t start = search; start < t.chars.size(); ++start) {
      if (const auto end = ref_separator_at(t, start)) {
        separator_begin = start;
        separator_end = *end;
        break;
      }
    }
    for (const CharRange part : ref_statement_parts(t, ref_clean_up(t, {piece_begin, separator_begin}))) {
      std::string block(text.substr(t.offsets[part.begin], t.offsets[part.end] - t.offsets[part.begin]));
      if (block.find(":20:") != std::string::npos) blocks.push_back({t.offsets[part.begin], std::move(block)});
    }
    if (separator_begin == t.chars.size()) break;
    piece_begin = search = separator_end;
  }
  return blocks;
}

// The line (from 1) of the byte at `offset`: the text's lines are divided
// by line feeds alone, as the reader divides them.
inline std::size_t ref_line_of(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < offset; ++i) line += text[i] == '\n';
  return line;
}

// The tags of a block: pairs of name and value.
inline std::vector<std::pair<std::string, std::string>> ref_tags(std::string_view content) {
  std::vector<std::pair<std::string, std::string>> tags;
  std::vector<std::string> lines;
  for (std::size_t begin = 0;;) {
    const std::size_t lf = content.find('\n', begin);
    lines.emplace_back(content.substr(begin, lf == std::string_view::npos ? std::string_view::npos : lf - begin));
    if (lf == std::string_view::npos) break;
    begin = lf + 1;
  }
  bool open = false;
  for (std::string& line : lines) {
    while (!line.empty() && line.back() == '\r') line.pop_back();
    const CharText t = to_chars(line);
    const std::size_t n = t.chars.size();
    std::size_t i = 0;
    bool tag_line = n >= 4 && t.chars[0] == ':' && ref_digit(t.chars[1]) && ref_digit(t.chars[2]);
    if (tag_line) {
      i = 3;
      if (i < n && t.chars[i] >= 'A' && t.chars[i] <= 'Z' && i + 1 < n && t.chars[i + 1] == ':') ++i;
      tag_line = i < n && t.chars[i] == ':';
    }
    if (tag_line) {
      tags.emplace_back(line.substr(1, t.offsets[i] - 1), line.substr(t.offsets[i + 1]));
      open = true;
    } else if (open) {
      tags.back().second += '\n';
      tags.back().second += line;
    }
  }
  return tags;
}

// The amount conversion: nothing when the text is no amount text at all
// (a character other than a digit, "," or "."); otherwise the double, or
// the message of the failure.
struct RefAmount {
  bool ok = false;
  double value = 0.0;
  std::string message;
};

inline std::optional<RefAmount> ref_convert_amount(std::string_view text) {
  const CharText t = to_chars(text);
  std::string ascii;
  std::size_t points = 0, digits = 0;
  for (char32_t c : t.chars) {
    if (c == ',' || c == '.') {
      ascii += '.';
      ++points;
    } else if (ref_digit(c)) {
      ascii += static_cast<char>('0' + common::decimal_digit_value(c));
      ++digits;
    } else {
      return std::nullopt;
    }
  }
  RefAmount result;
  // The amount as the message shows it: its first 40 characters, then "…".
  const std::string shown = t.chars.size() <= 40 ? std::string(text) : std::string(text.substr(0, t.offsets[40])) + "…";
  if (points > 1 || digits == 0) {
    result.message = "Nieprawidłowa kwota: '" + shown + "'";
    return result;
  }
  // strtod rounds correctly in the "C" locale; "." alone never gets here.
  const double value = std::strtod(ascii.c_str(), nullptr);
  if (std::isinf(value)) {
    result.message = "Kwota poza zakresem: '" + shown + "'";
    return result;
  }
  result.ok = true;
  result.value = value;
  return result;
}

// Trims the reference's white space from both ends of UTF-8 text.
inline std::string ref_trim(std::string_view text) {
  const CharText t = to_chars(text);
  std::size_t begin = 0, end = t.chars.size();
  while (begin < end && ref_space(t.chars[begin])) ++begin;
  while (end > begin && ref_space(t.chars[end - 1])) --end;
  return std::string(text.substr(t.offsets[begin], t.offsets[end] - t.offsets[begin]));
}

// YYMMDD of six digits as YYYY-MM-DD; month and day copied as they stand.
inline std::string ref_date(std::string_view six_digits) {
  const CharText t = to_chars(six_digits);
  const int yy = common::decimal_digit_value(t.chars[0]) * 10 + common::decimal_digit_value(t.chars[1]);
  const int year = yy <= 50 ? 2000 + yy : 1900 + yy;
  return std::to_string(year) + "-" + std::string(six_digits.substr(t.offsets[2], t.offsets[4] - t.offsets[2])) + "-" +
         std::string(six_digits.substr(t.offsets[4]));
}

// Either no match (matched false), or the groups' results; `amount` holds
// the conversion or its failure.
struct RefBalance {
  bool matched = false;
  std::string date, currency;
  RefAmount amount;
};

// "^([CD])(\d{6})([A-Z]{3})([\d,\.]+)$" on the value without its line
// feeds and spaces. A debit balance is negative, a debit zero stays 0.0.
inline RefBalance ref_balance(std::string_view value) {
  std::string text;
  for (char c : value) {
    if (c != '\n' && c != ' ') text += c;
  }
  const CharText t = to_chars(text);
  RefBalance result;
  const std::size_t n = t.chars.size();
  if (n < 11 || (t.chars[0] != 'C' && t.chars[0] != 'D')) return result;
  for (std::size_t i = 1; i <= 6; ++i) {
    if (!ref_digit(t.chars[i])) return result;
  }
  for (std::size_t i = 7; i <= 9; ++i) {
    if (t.chars[i] < 'A' || t.chars[i] > 'Z') return result;
  }
  for (std::size_t i = 10; i < n; ++i) {
    if (!ref_digit(t.chars[i]) && t.chars[i] != ',' && t.chars[i] != '.') return result;
  }
  result.matched = true;
  result.date = ref_date(std::string_view(text).substr(t.offsets[1], t.offsets[7] - t.offsets[1]));
  result.currency = text.substr(t.offsets[7], 3);
  result.amount = *ref_convert_amount(std::string_view(text).substr(t.offsets[10]));
  if (t.chars[0] == 'D' && result.amount.ok && result.amount.value != 0.0) result.amount.value = -result.amount.value;
  return result;
}

struct RefStatementLine {
  bool matched = false;
  std::string date;
  char side = 0;
  RefAmount amount;
  std::string type_code;
  std::optional<std::string> reference, bank_reference;
};

// TAG_61_PATTERN on the trimmed first line, trying the alternatives in the
// order in which a backtracking engine tries them: optional groups present
// before absent (the entry date as four digits, then as four spaces), the
// amount longest first. The reference "(?:[^/]|/(?!/))*" and the optional
// "//(.*)" are tried at the first "//" (or the end) only: the reference
// cannot run past it, and a shorter one would stand before a character that
// begins no "//" and is not the end.
inline RefStatementLine ref_statement_line(std::string_view value) {
  const std::string line = ref_trim(value.substr(0, value.find('\n')));
  const CharText t = to_chars(line);
  const std::size_t n = t.chars.size();
  auto is = [&](std::size_t i, auto test) { return i < n && test(t.chars[i]); };
  auto digit = [](char32_t c) { return ref_digit(c); };
  auto capital = [](char32_t c) { return c >= 'A' && c <= 'Z'; };
  auto capital_or_digit = [](char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
  auto amount_char = [](char32_t c) { return c == ',' || c == '.' || ref_digit(c); };
  auto bytes = [&](std::size_t from, std::size_t to) {
    return line.substr(t.offsets[from], t.offsets[to] - t.offsets[from]);
  };

  RefStatementLine result;
  auto space = [](char32_t c) { return c == ' '; };
  for (const int entry_date : {1, 2, 0}) {  // four digits, four spaces, none
    for (const bool reversal : {true, false}) {
      for (const bool funds_code : {true, false}) {
        std::size_t pos = 0;
        bool ok = true;
        for (int i = 0; i < 6 && ok; ++i) ok = is(pos++, digit);
        for (int i = 0; i < 4 && ok && entry_date == 1; ++i) ok = is(pos++, digit);
        for (int i = 0; i < 4 && ok && entry_date == 2; ++i) ok = is(pos++, space);
        if (ok && reversal) ok = is(pos++, [](char32_t c) { return c == 'R'; });
        if (!ok || !is(pos, [](char32_t c) { return c == 'C' || c == 'D'; })) continue;
        const char mark = static_cast<char>(t.chars[pos++]);
        // A reversal of a credit is a debit, and of a debit a credit.
        const char side = reversal ? (mark == 'C' ? 'D' : 'C') : mark;
        if (funds_code && !is(pos++, capital)) continue;
        const std::size_t amount_begin = pos;
        std::size_t longest = amount_begin;
        while (is(longest, amount_char)) ++longest;
        for (std::size_t amount_end = longest; amount_end > amount_begin; --amount_end) {
          if (!is(amount_end, capital) || !is(amount_end + 1, capital_or_digit) ||
              !is(amount_end + 2, capital_or_digit) || !is(amount_end + 3, capital_or_digit)) {
            continue;
          }
          const std::size_t reference_begin = amount_end + 4;
          std::size_t slash = reference_begin;
          while (slash < n && !(t.chars[slash] == '/' && slash + 1 < n && t.chars[slash + 1] == '/')) ++slash;
          const bool bank = slash < n;
          result.matched = true;
          result.date = ref_date(bytes(0, 6));
          result.side = side;
          result.amount = *ref_convert_amount(bytes(amount_begin, amount_end));
          result.type_code = bytes(amount_end, amount_end + 4);
          if (slash > reference_begin) result.reference = ref_trim(bytes(reference_begin, slash));
          if (bank && slash + 2 < n) result.bank_reference = ref_trim(bytes(slash + 2, n));
          return result;
        }
      }
    }
  }
  return result;
}

struct RefDetails {
  std::optional<std::string> code;
  std::string title;
  std::optional<std::string> name, account;
};

// The words of a text (runs of anything but white space) joined by single
// spaces.
inline std::string ref_normalise(std::string_view value) {
  const CharText t = to_chars(value);
  std::string out;
  std::size_t i = 0;
  const std::size_t n = t.chars.size();
  while (i < n) {
    while (i < n && ref_space(t.chars[i])) ++i;
    const std::size_t word = i;
    while (i < n && !ref_space(t.chars[i])) ++i;
    if (i == word) break;
    if (!out.empty()) out += ' ';
    out += value.substr(t.offsets[word], t.offsets[i] - t.offsets[word]);
  }
  return out;
}

// Where the colon of `keyword` stands when the keyword begins at text[i]:
// its letters in either ASCII case (its space only as itself), one optional
// full stop when `full_stop`, then the colon.
inline std::optional<std::size_t> ref_keyword_colon(std::string_view text, std::size_t i, std::string_view keyword,
                                                    bool full_stop) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (i + keyword.size() > text.size()) return std::nullopt;
  for (std::size_t k = 0; k < keyword.size(); ++k) {
    if (lower(text[i + k]) != keyword[k]) return std::nullopt;
  }
  std::size_t pos = i + keyword.size();
  if (full_stop && pos + 1 < text.size() && text[pos] == '.' && text[pos + 1] == ':') return pos + 1;
  if (pos < text.size() && text[pos] == ':') return pos;
  return std::nullopt;
}

// "keyword:\s*([^;]+)" searched from the start, the capture trimmed.
inline std::optional<std::string> ref_search_text(std::string_view text, std::string_view keyword, bool full_stop) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto colon = ref_keyword_colon(text, i, keyword, full_stop);
    if (!colon) continue;
    const std::size_t end = std::min(text.find(';', *colon + 1), text.size());
    if (end > *colon + 1) return ref_trim(text.substr(*colon + 1, end - *colon - 1));
  }
  return std::nullopt;
}

// "na rach\.?:\s*(\d+)" searched from the start.
inline std::optional<std::string> ref_search_account(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto colon = ref_keyword_colon(text, i, "na rach", true);
    if (!colon) continue;
    const CharText t = to_chars(text.substr(*colon + 1));
    std::size_t k = 0;
    while (k < t.chars.size() && ref_space(t.chars[k])) ++k;
    const std::size_t first = k;
    while (k < t.chars.size() && ref_digit(t.chars[k])) ++k;
    if (k > first) return std::string(text.substr(*colon + 1 + t.offsets[first], t.offsets[k] - t.offsets[first]));
  }
  return std::nullopt;
}

inline RefDetails ref_details(std::string_view value) {
  const std::string text = ref_normalise(value);
  RefDetails result;
  std::string_view rest = text;
  // "^\s*(\d{3})\s+(.*)$": on normalised text, three digits and a space.
  const CharText t = to_chars(text);
  if (t.chars.size() > 4 && ref_digit(t.chars[0]) && ref_digit(t.chars[1]) && ref_digit(t.chars[2]) &&
      t.chars[3] == ' ') {
    result.code = text.substr(0, t.offsets[3]);
    rest = std::string_view(text).substr(t.offsets[4]);
  }
  const auto title = ref_search_text(rest, "tyt", true);
  result.title = title ? *title : ref_trim(rest.substr(0, rest.find(';')));
  result.name = ref_search_text(rest, "dla", false);
  result.account = ref_search_account(rest);
  return result;
}

// The detail text of each transaction of a statement block, in order: the
// values of the :86: tags after its :61: line and before a closing balance
// (62F, 62M, 64, 65), joined with line feeds; none when there is no such
// tag.
inline std::vector<std::optional<std::string>> ref_transaction_details(std::string_view block) {
  std::vector<std::optional<std::string>> details;
  bool after_closing_balance = false;
  for (const auto& [name, value] : ref_tags(block)) {
    if (name == "61") {
      details.emplace_back();
      after_closing_balance = false;
    } else if (name == "62F" || name == "62M" || name == "64" || name == "65") {
      after_closing_balance = true;
    } else if (name == "86" && !details.empty() && !after_closing_balance) {
      std::optional<std::string>& text = details.back();
      text = text ? *text + "\n" + value : value;
    }
  }
  return details;
}

}  // namespace fuzz
