// Fuzz target: strict UTF-8 checking and decoding, and the white-space class
// built on it, on arbitrary bytes, compared with the reference decoder of
// reference_utf8.h.
//
// Invariants:
// - decode_utf8_text finds exactly the reference's fault (offset, byte,
//   reason), or none when the reference finds none;
// - decode_utf8_text notes where the text holds rare characters, as
//   find_rare_characters and holds_rare_character find them;
// - decode_utf8_text leaves exactly the reference's text: the well-formed
//   part before the fault with CR LF and lone CR turned into LF;
// - every implementation of the scanning kernels that the machine runs
//   decodes to the same text, fault and rare characters;
// - describe_utf8_fault gives the reference's description, for the original
//   bytes and for the cut, decoded text alike;
// - utf8_char_length and decode_utf8_at walk well-formed text character by
//   character as the reference does, and encoding the code points again
//   gives the bytes back;
//   on any bytes the walk advances by 1 to 4 bytes and stays inside;
// - match_white_space, match_white_space_before and trim agree with the
//   reference's white-space set.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/scan/kernels.h"
#include "common/text/char_class.h"
#include "common/text/rare_characters.h"
#include "common/text/utf8.h"
#include "common/text/utf8_text_decoder.h"
#include "fuzz_check.h"
#include "reference_utf8.h"

namespace {

void check_decoding(const std::string& bytes, const fuzz::RefDecoded& expected) {
  std::string decoded = bytes;
  const common::Utf8Decoding decoding = common::decode_utf8_text(decoded);
  decoded.resize(decoding.size);
  const auto& fault = decoding.fault;
  FUZZ_CHECK(fault.has_value() == expected.fault_offset.has_value());
  if (fault) {
    FUZZ_CHECK(fault->offset == *expected.fault_offset);
    FUZZ_CHECK(fault->byte == expected.fault_byte);
    FUZZ_CHECK(std::string_view(fault->reason) == expected.fault_reason);
    // The same description from the original bytes and from the cut text,
    // which is what the reader describes the fault from.
    FUZZ_CHECK(common::describe_utf8_fault(bytes, *fault) == fuzz::ref_fault_description(expected));
    FUZZ_CHECK(common::describe_utf8_fault(decoded, *fault) == fuzz::ref_fault_description(expected));
  }
  FUZZ_CHECK(decoded == expected.text);
  for (const common::scan::Kernels* kernels : common::scan::built_kernels()) {
    if (!common::scan::cpu_runs(*kernels)) continue;
    std::string again = bytes;
    const common::Utf8Decoding other = common::utf8_text::decode(again, *kernels);
    FUZZ_CHECK(other.size == decoding.size && again.substr(0, other.size) == decoded);
    FUZZ_CHECK(other.fault.has_value() == fault.has_value() && (!fault || other.fault->offset == fault->offset));
    FUZZ_CHECK(other.rare.offsets() == decoding.rare.offsets() && other.rare.complete() == decoding.rare.complete());
  }
  // The rare characters it notes are those of the decoded text, found
  // character by character.
  if (!fault) {
    std::vector<std::size_t> rare;
    for (std::size_t pos = 0; pos < expected.text.size();) {
      const fuzz::RefChar c = fuzz::ref_char_at(expected.text, pos);
      const char32_t cp = c.cp;
      if (common::is_rare_character(cp)) rare.push_back(pos);
      pos += c.length;
    }
    const common::RareCharacters found = common::find_rare_characters(decoded);
    if (rare.size() <= common::RareCharacters::kMaxRareOffsets) {
      FUZZ_CHECK(decoding.rare.complete() && decoding.rare.offsets() == rare);
      FUZZ_CHECK(found.complete() && found.offsets() == rare);
    } else {
      FUZZ_CHECK(!decoding.rare.complete() && !found.complete());
    }
    FUZZ_CHECK(common::holds_rare_character(decoded) == !rare.empty());
  }
}

void check_character_walk(const std::string& bytes, const fuzz::RefDecoded& expected) {
  const std::string_view s = bytes;
  std::size_t index = 0;
  std::string reencoded;
  for (std::size_t pos = 0; pos < s.size();) {
    const std::size_t length = common::utf8_char_length(s, pos);
    FUZZ_CHECK(length >= 1 && length <= 4 && pos + length <= s.size());
    const fuzz::RefChar ref = fuzz::ref_char_at(s, pos);
    FUZZ_CHECK(length == ref.length);
    if (ref.well_formed) {
      FUZZ_CHECK(common::decode_utf8_at(s, pos) == ref.cp);
      if (!expected.fault_offset || pos < *expected.fault_offset) {
        FUZZ_CHECK(index < expected.code_points.size() && expected.code_points[index] == ref.cp);
        ++index;
      }
      fuzz::ref_append_utf8(reencoded, ref.cp);
    } else {
      FUZZ_CHECK(common::decode_utf8_at(s, pos) == static_cast<unsigned char>(s[pos]));
      reencoded += s[pos];
    }
    pos += length;
  }
  FUZZ_CHECK(reencoded == bytes);
}

void check_white_space(const std::string& bytes) {
  const std::string_view s = bytes;
  for (std::size_t pos = 0; pos <= s.size(); ++pos) {
    FUZZ_CHECK(common::match_white_space(s, pos) == fuzz::ref_white_space_at(s, pos));
    // The character before `pos`, when one ends there: a reference character
    // of 1 to 3 bytes that starts at pos - length.
    std::size_t expected_before = 0;
    for (std::size_t length = 1; length <= 3 && length <= pos; ++length) {
      if (fuzz::ref_white_space_at(s, pos - length) == length) {
        expected_before = length;
        break;
      }
    }
    FUZZ_CHECK(common::match_white_space_before(s, pos) == expected_before);
  }

  std::size_t begin = 0, end = s.size();
  while (const std::size_t length = fuzz::ref_white_space_at(s, begin)) begin += length;
  for (bool again = true; again && end > begin;) {
    again = false;
    for (std::size_t length = 1; length <= 3 && length <= end - begin; ++length) {
      if (fuzz::ref_white_space_at(s, end - length) == length) {
        end -= length;
        again = true;
        break;
      }
    }
  }
  FUZZ_CHECK(common::trim(s) == s.substr(begin, end - begin));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const fuzz::RefDecoded expected = fuzz::ref_decode(bytes);
  check_decoding(bytes, expected);
  check_character_walk(bytes, expected);
  check_white_space(bytes);
  return 0;
}
