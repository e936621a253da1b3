#include "cli/text_wrap.h"

#include <algorithm>

#include "common/text/char_class.h"
#include "common/text/utf8.h"

namespace cli {
namespace {

// The white space of the help layout, whose runs wrap_text makes one space:
// tab, LF, VT, FF, CR and the space, the white space of a text wrapper in
// the style of Python's textwrap. U+001C..U+001F, white space to the reader
// (common::is_white_space), are no white space here.
bool is_help_white_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Bytes of the first `count` characters of `text`.
std::size_t prefix_bytes(std::string_view text, std::size_t count) {
  std::size_t pos = 0;
  for (; count > 0 && pos < text.size(); --count) pos += common::utf8_char_length(text, pos);
  return pos;
}

// A chunk counts as white space when trimming leaves nothing of it; that is
// also true of a word made only of white space that the layout does not
// collapse (non-ASCII spaces, U+001C..U+001F), which a line then drops at
// its start and its end like a space.
bool is_blank(std::string_view chunk) { return common::trim(chunk).empty(); }

}  // namespace

std::size_t text_length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += common::utf8_char_length(text, pos)) ++count;
  return count;
}

std::vector<std::string> wrap_text(std::string_view text, int width) {
  std::string collapsed;
  for (std::size_t pos = 0; pos < text.size();) {
    if (is_help_white_space(text[pos])) {
      collapsed += ' ';
      while (pos < text.size() && is_help_white_space(text[pos])) ++pos;
    } else {
      collapsed += text[pos++];
    }
  }
  const std::string_view trimmed = common::trim(collapsed);

  // Words and the single spaces between them, last chunk first, so that the
  // next chunk is always at the back.
  std::vector<std::string> chunks;
  for (std::size_t pos = 0; pos < trimmed.size();) {
    const std::size_t end = trimmed[pos] == ' ' ? pos + 1 : std::min(trimmed.find(' ', pos), trimmed.size());
    chunks.emplace_back(trimmed.substr(pos, end - pos));
    pos = end;
  }
  std::reverse(chunks.begin(), chunks.end());

  const std::size_t limit = static_cast<std::size_t>(std::max(width, 1));
  std::vector<std::string> lines;
  while (!chunks.empty()) {
    std::vector<std::string> line;
    std::size_t length = 0;
    if (!lines.empty() && is_blank(chunks.back())) chunks.pop_back();
    while (!chunks.empty() && length + text_length(chunks.back()) <= limit) {
      length += text_length(chunks.back());
      line.push_back(std::move(chunks.back()));
      chunks.pop_back();
    }
    if (!chunks.empty() && text_length(chunks.back()) > limit) {
      // A word wider than a whole line: cut it where the line is full.
      const std::size_t room = limit - length;
      std::string& word = chunks.back();
      const std::size_t cut = prefix_bytes(word, room);
      line.push_back(word.substr(0, cut));
      word.erase(0, cut);
    }
    if (!line.empty() && is_blank(line.back())) line.pop_back();
    if (!line.empty()) {
      std::string joined;
      for (const std::string& chunk : line) joined += chunk;
      lines.push_back(std::move(joined));
    }
  }
  return lines;
}

}  // namespace cli
