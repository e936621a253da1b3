#include "common/text/rare_characters.h"

#include "common/scan/scan.h"

namespace common {
namespace {

// The candidates for a rare character: a control but tab, LF and CR, or
// the lead byte EF of U+FFFE and U+FFFF (other characters from EF are
// allowed). Line feeds and tabs are frequent: the scan passes over them.
using RareCandidates = scan::Union<scan::Minus<scan::Below<0x20>, scan::AnyOf<'\t', '\n', '\r'>>, scan::AnyOf<0xEF>>;

}  // namespace

bool is_rare_candidate(unsigned char b) { return RareCandidates::has(b); }

bool holds_rare_character(std::string_view text) {
  for (std::size_t i = scan::find<RareCandidates>(text, 0); i < text.size();
       i = scan::find<RareCandidates>(text, i + 1)) {
    if (rare_character_at(text, i)) return true;
  }
  return false;
}

RareCharacters find_rare_characters(std::string_view text) {
  RareCharacters found;
  for (std::size_t i = scan::find<RareCandidates>(text, 0); i < text.size();
       i = scan::find<RareCandidates>(text, i + 1)) {
    if (rare_character_at(text, i)) found.add(i);
  }
  return found;
}

}  // namespace common
