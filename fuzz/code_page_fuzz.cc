// Fuzz target: decoding a text from each single-byte code page, and telling
// the code page of a text, on arbitrary bytes, compared with a reference
// built on glibc's iconv, which knows nothing of this program's tables.
//
// Invariants, for each of CP852, ISO 8859-2 and Windows-1250:
// - count_upper_bytes counts every byte from 0x80 on;
// - find_code_page_fault finds the first byte that iconv cannot convert,
//   or none, and describe_code_page_fault places it at the reference's
//   line and column;
// - decode_code_page_text gives iconv's UTF-8 text with every CR LF and
//   every other CR made one LF, grown in the text's own buffer, and notes
//   the rare characters of that text, as find_rare_characters does;
// - detect_code_page says a page fits exactly when each upper byte is, in
//   that page, one of the eighteen Polish letters, gives the first byte
//   that stops each page that does not fit, and knows the page exactly
//   when the pages that fit read every upper byte alike.
#include <iconv.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/memory/large_memory.h"
#include "common/text/code_page_detection.h"
#include "common/text/code_page_text.h"
#include "common/text/code_pages.h"
#include "common/text/rare_characters.h"
#include "fuzz_check.h"

namespace {

using common::CodePage;

constexpr std::array<const char*, 3> kIconvNames = {"CP852", "ISO-8859-2", "WINDOWS-1250"};
constexpr std::u32string_view kPolishLetters = U"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";

// The UTF-8 bytes of each upper byte in each page, by iconv; empty where
// iconv converts none.
using Table = std::array<std::string, 128>;

std::array<Table, 3> make_tables() {
  std::array<Table, 3> tables;
  for (std::size_t page = 0; page < tables.size(); ++page) {
    const iconv_t converter = iconv_open("UTF-8", kIconvNames[page]);
    FUZZ_CHECK(converter != reinterpret_cast<iconv_t>(-1));
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
      char in = static_cast<char>(byte);
      char out[8];
      char* in_place = &in;
      char* out_place = out;
      std::size_t in_left = 1;
      std::size_t out_left = sizeof out;
      iconv(converter, nullptr, nullptr, nullptr, nullptr);
      if (iconv(converter, &in_place, &in_left, &out_place, &out_left) != static_cast<std::size_t>(-1)) {
        tables[page][byte - 0x80].assign(out, out_place);
      }
    }
    iconv_close(converter);
  }
  return tables;
}

const std::array<Table, 3>& tables() {
  static const std::array<Table, 3> made = make_tables();
  return made;
}

char32_t code_point(std::string_view utf8) {
  const auto lead = static_cast<unsigned char>(utf8[0]);
  if (utf8.size() == 1) return lead;
  char32_t cp = lead & (utf8.size() == 2 ? 0x1F : 0x0F);
  for (std::size_t i = 1; i < utf8.size(); ++i) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
  return cp;
}

struct RefDecoded {
  std::optional<std::size_t> fault;  // the first byte the page leaves undefined
  std::string text;
  std::vector<std::size_t> rare;
};

RefDecoded ref_decode(std::string_view bytes, const Table& table) {
  RefDecoded decoded;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == '\r') {
      decoded.text += '\n';
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      continue;
    }
    const std::string utf8 = byte < 0x80 ? std::string(1, static_cast<char>(byte)) : table[byte - 0x80];
    if (utf8.empty()) {
      decoded.fault = i;
      return decoded;
    }
    if (common::is_rare_character(code_point(utf8))) decoded.rare.push_back(decoded.text.size());
    decoded.text += utf8;
  }
  return decoded;
}

// "(line L, column C)" of the byte at `offset`: LF, CR LF and a lone CR
// end lines; columns count bytes from 1.
std::string ref_place(std::string_view bytes, std::size_t offset) {
  std::size_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < offset; ++i) {
    if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))) {
      ++line;
      line_start = i + 1;
    }
  }
  return "(line " + std::to_string(line) + ", column " + std::to_string(offset - line_start + 1) + ")";
}

void check_page(std::string_view bytes, std::size_t page_index, const common::UpperByteCounts& counts) {
  const CodePage page = common::kCodePages[page_index];
  const RefDecoded expected = ref_decode(bytes, tables()[page_index]);
  const std::optional<common::CodePageFault> fault = common::find_code_page_fault(bytes, page, counts);
  FUZZ_CHECK(fault.has_value() == expected.fault.has_value());
  if (fault) {
    FUZZ_CHECK(fault->offset == *expected.fault);
    FUZZ_CHECK(fault->byte == static_cast<unsigned char>(bytes[*expected.fault]));
    const std::string description = common::describe_code_page_fault(bytes, *fault);
    const std::string place = ref_place(bytes, fault->offset);
    FUZZ_CHECK(description.ends_with(" in position " + std::to_string(fault->offset) +
                                     ": character maps to <undefined> " + place));
    return;
  }
  common::TextBuffer text = common::TextBuffer::copy_of(bytes);
  const common::RareCharacters rare = common::decode_code_page_text(text, page, counts);
  FUZZ_CHECK(text.view() == expected.text);
  const common::RareCharacters found = common::find_rare_characters(expected.text);
  if (expected.rare.size() <= common::RareCharacters::kMaxRareOffsets) {
    FUZZ_CHECK(rare.complete() && rare.offsets() == expected.rare);
    FUZZ_CHECK(found.complete() && found.offsets() == expected.rare);
  } else {
    FUZZ_CHECK(!rare.complete() && !found.complete());
  }
}

bool is_polish_letter_in(std::string_view utf8) {
  return !utf8.empty() && kPolishLetters.find(code_point(utf8)) != std::u32string_view::npos;
}

void check_detection(std::string_view bytes, const common::UpperByteCounts& counts) {
  const common::CodePageDetection detection = common::detect_code_page(bytes, counts);
  std::vector<CodePage> fitting;
  std::vector<std::size_t> fitting_index;
  for (std::size_t page = 0; page < common::kCodePages.size(); ++page) {
    std::optional<std::size_t> stop;
    for (std::size_t i = 0; i < bytes.size() && !stop; ++i) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte >= 0x80 && !is_polish_letter_in(tables()[page][byte - 0x80])) stop = i;
    }
    FUZZ_CHECK(detection.first_stop[page] == stop);
    if (!stop) {
      fitting.push_back(common::kCodePages[page]);
      fitting_index.push_back(page);
    }
  }
  FUZZ_CHECK(detection.fitting == fitting);
  bool alike = true;
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    if (counts.of[byte - 0x80] == 0) continue;
    for (const std::size_t page : fitting_index) {
      alike = alike && tables()[page][byte - 0x80] == tables()[fitting_index.front()][byte - 0x80];
    }
  }
  if (fitting.empty()) return;
  FUZZ_CHECK(detection.same_text == alike);
  FUZZ_CHECK(detection.known() == (alike ? std::optional<CodePage>(fitting.front()) : std::nullopt));
  FUZZ_CHECK(detection.differing_byte.has_value() == !alike);
  if (detection.differing_byte) {
    const unsigned char byte = *detection.differing_byte;
    FUZZ_CHECK(byte >= 0x80 && counts.of[byte - 0x80] > 0);
    bool differs = false;
    for (const std::size_t page : fitting_index) {
      differs = differs || tables()[page][byte - 0x80] != tables()[fitting_index.front()][byte - 0x80];
    }
    FUZZ_CHECK(differs);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const common::UpperByteCounts counts = common::count_upper_bytes(bytes);
  std::array<std::uint64_t, 128> expected_counts{};
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80) ++expected_counts[byte - 0x80];
  }
  FUZZ_CHECK(counts.of == expected_counts);
  FUZZ_CHECK(counts.any() == (expected_counts != std::array<std::uint64_t, 128>{}));
  for (std::size_t page = 0; page < common::kCodePages.size(); ++page) check_page(bytes, page, counts);
  check_detection(bytes, counts);
  return 0;
}
