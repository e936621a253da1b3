#include "reader/detail_text.h"

#include <cstring>

#include "common/char_class.h"

namespace reader {
namespace {

// Offset of the first character at or after `pos` that is no white space.
std::size_t skip_white_space(std::string_view text, std::size_t pos) {
  while (const std::size_t length = common::match_white_space(text, pos)) pos += length;
  return pos;
}

// Offset of the first white-space character at or after `pos`, or the end.
std::size_t word_end(std::string_view text, std::size_t pos) {
  while (pos < text.size() && common::match_white_space(text, pos) == 0) ++pos;
  return pos;
}

}  // namespace

bool is_normalised_detail_text(std::string_view value) {
  std::size_t pos = 0;
  bool after_word = false;  // a word ends right before `pos`
  while (pos < value.size()) {
    const std::size_t space = common::match_white_space(value, pos);
    if (space == 0) {
      ++pos;
      after_word = true;
      continue;
    }
    // White space is allowed only as one plain space between two words.
    if (!after_word || value[pos] != ' ' || pos + 1 == value.size()) return false;
    ++pos;
    after_word = false;
  }
  return true;
}

void normalise_detail_text(std::string_view value, std::string& out) {
  out.clear();
  std::size_t pos = skip_white_space(value, 0);
  while (pos < value.size()) {
    const std::size_t end = word_end(value, pos);
    if (!out.empty()) out += ' ';
    out.append(value.data() + pos, end - pos);
    pos = skip_white_space(value, end);
  }
}

std::string_view keep_detail_part(std::string_view value, std::string_view normalised, std::string_view part,
                                  common::TextArena& arena) {
  if (part.empty()) return {};
  // Walk the words of `value` alongside `normalised` to the word that holds
  // the part's first character (a part never begins with the joining space).
  const std::size_t target = static_cast<std::size_t>(part.data() - normalised.data());
  std::size_t normalised_pos = 0;
  std::size_t pos = skip_white_space(value, 0);
  while (pos < value.size()) {
    const std::size_t end = word_end(value, pos);
    if (target < normalised_pos + (end - pos)) {
      const std::size_t start = pos + (target - normalised_pos);
      if (value.size() - start >= part.size() && std::memcmp(value.data() + start, part.data(), part.size()) == 0) {
        return value.substr(start, part.size());
      }
      break;
    }
    normalised_pos += end - pos + 1;
    pos = skip_white_space(value, end);
  }
  return arena.store(part);
}

}  // namespace reader
