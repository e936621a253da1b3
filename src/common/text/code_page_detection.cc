/*
 * Tests each code page against the byte counts alone, and scans the text itself only to locate the
 * first byte that rules a page out. The pages left are then compared byte value by byte value, and
 * known() answers from the result.
 */
#include "common/text/code_page_detection.h"

#include "common/scan/scan.h"

namespace common {

std::optional<CodePage> CodePageDetection::known() const {
  if (fitting.empty() || !same_text) return std::nullopt;
  return fitting.front();
}

CodePageDetection detect_code_page(std::string_view bytes, const UpperByteCounts& counts) {
  CodePageDetection detection;
  for (std::size_t p = 0; p < kCodePages.size(); ++p) {
    const CodePage page = kCodePages[p];
    bool fits = true;
    // `b` is wider than a byte because b <= 0xFF would hold for every unsigned char.
    for (unsigned b = 0x80; b <= 0xFF && fits; ++b) {
      fits = counts.of[b - 0x80] == 0 || is_polish_letter(upper_character(page, b));
    }
    if (fits) {
      detection.fitting.push_back(page);
      continue;
    }
    for (std::size_t i = scan::find<scan::High>(bytes, 0); i < bytes.size(); i = scan::find<scan::High>(bytes, i + 1)) {
      if (!is_polish_letter(upper_character(page, static_cast<unsigned char>(bytes[i])))) {
        detection.first_stop[p] = i;
        break;
      }
    }
  }
  // A text with no upper byte fits every page, so same_text stays true and known() gives cp852.
  detection.same_text = !detection.fitting.empty();
  for (unsigned b = 0x80; b <= 0xFF && detection.same_text; ++b) {
    if (counts.of[b - 0x80] == 0) continue;
    for (const CodePage page : detection.fitting) {
      if (upper_character(page, b) != upper_character(detection.fitting.front(), b)) {
        detection.same_text = false;
        detection.differing_byte = static_cast<unsigned char>(b);
      }
    }
  }
  return detection;
}

}  // namespace common
