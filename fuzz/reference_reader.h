// Plain reference versions of the reader's text rules for the fuzz targets,
// written on decoded characters with std::string and without the reader's
// shortcuts (byte tables, word-at-a-time scans, views that avoid copies):
// the statement separator "[\-_]{1,2}\s*\n\s*_", the clean-up of a piece,
// the tag lines "^:(\d{2}[A-Z]?):(.*)$" and the amount conversion.
//
// Ill-formed bytes count as one-byte characters of no class, as they do in
// the reader.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/char_class.h"
#include "reference_utf8.h"

namespace fuzz {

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

// "^_\s*" then "\s*[\-_]+$" after trimming, on a piece given as characters.
inline std::string ref_clean_up(const CharText& t, std::size_t begin, std::size_t end, std::string_view text) {
  while (begin < end && ref_space(t.chars[begin])) ++begin;
  while (end > begin && ref_space(t.chars[end - 1])) --end;
  if (begin < end && t.chars[begin] == '_') {
    ++begin;
    while (begin < end && ref_space(t.chars[begin])) ++begin;
  }
  if (end > begin && dash_or_underscore(t.chars[end - 1])) {
    while (end > begin && dash_or_underscore(t.chars[end - 1])) --end;
    while (end > begin && ref_space(t.chars[end - 1])) --end;
  }
  return std::string(text.substr(t.offsets[begin], t.offsets[end] - t.offsets[begin]));
}

// The statement blocks of a text: the cleaned-up pieces that hold ":20:".
inline std::vector<std::string> ref_statement_blocks(std::string_view text) {
  const CharText t = to_chars(text);
  std::vector<std::string> blocks;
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
    std::string piece = ref_clean_up(t, piece_begin, separator_begin, text);
    if (piece.find(":20:") != std::string::npos) blocks.push_back(std::move(piece));
    if (separator_begin == t.chars.size()) break;
    piece_begin = search = separator_end;
  }
  return blocks;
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
  if (points > 1 || digits == 0) {
    result.message = "Nieprawidłowa kwota: '" + std::string(text) + "'";
    return result;
  }
  // strtod rounds correctly in the "C" locale; "." alone never gets here.
  const double value = std::strtod(ascii.c_str(), nullptr);
  if (std::isinf(value)) {
    result.message = "Kwota poza zakresem: '" + std::string(text) + "'";
    return result;
  }
  result.ok = true;
  result.value = value;
  return result;
}

}  // namespace fuzz
