// Telling the code page of a Polish text that is not UTF-8, without
// guessing: a code page fits the text when every byte from 0x80 on is, in
// that page, one of the eighteen Polish letters (code_pages.h). The text's
// code page is known when the pages that fit all read it alike; otherwise,
// or when none fits, it is not.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "common/text/code_page_text.h"
#include "common/text/code_pages.h"

namespace common {

struct CodePageDetection {
  // The pages that fit, in the order of kCodePages.
  std::vector<CodePage> fitting;
  // Whether the pages that fit read every upper byte of the text as the
  // same letter (true when one fits).
  bool same_text = false;
  // For each page of kCodePages that does not fit: where the first byte
  // stands that is no Polish letter in it.
  std::array<std::optional<std::size_t>, kCodePages.size()> first_stop;
  // For two pages that fit but read the text differently: a byte that
  // they read as different letters.
  std::optional<unsigned char> differing_byte;

  // The page whose reading of the text is certain, if there is one: the
  // first that fits, when all that fit read it alike.
  std::optional<CodePage> known() const;
};

// `counts` are the counts of the upper bytes of `bytes`.
CodePageDetection detect_code_page(std::string_view bytes, const UpperByteCounts& counts);

}  // namespace common
