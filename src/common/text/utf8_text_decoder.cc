/*
 * Drives the decoding as a loop of two steps: the kernel takes what it can, and decode_one takes
 * the one character it stopped at. Both move the same run_ on, so a later call resumes at its
 * offsets. Rare characters and the fault gather in result_.
 */
#include "common/text/utf8_text_decoder.h"

#include "common/text/utf8_sequence.h"

namespace common {
namespace utf8_text {

std::optional<Utf8Fault> decode_one(scan::Utf8Run& c, RareCharacters& rare) {
  auto* const s = reinterpret_cast<unsigned char*>(c.text);
  const unsigned char b = s[c.in];
  if (b < 0x80 && b != '\r') {
    if (rare_character_at({c.text, c.size}, c.in)) rare.add(c.out);
    s[c.out++] = s[c.in++];
    return std::nullopt;
  }
  if (b == '\r') {
    s[c.out++] = '\n';
    // A CR LF moves `in` by two and a lone CR, or one in the last place, by one; `out` moves by
    // one each time.
    c.in += (c.in + 1 < c.size && s[c.in + 1] == '\n') ? 2 : 1;
    return std::nullopt;
  }
  // Letters outside ASCII are mostly two bytes long (Polish letters are).
  if (b >= 0xC2 && b <= 0xDF && c.in + 1 < c.size && (s[c.in + 1] & 0xC0) == 0x80) {
    s[c.out] = b;
    s[c.out + 1] = s[c.in + 1];
    c.in += 2;
    c.out += 2;
    return std::nullopt;
  }
  // Any other sequence, or the fault.
  const Utf8SequenceCheck check = check_utf8_sequence(s, c.in, c.size);
  if (check.length == 0) return Utf8Fault{c.in, b, check.reason};
  // Asked before the copy, which moves both offsets and may overwrite the sequence when `out` is
  // just behind `in`.
  if (check.length == 3 && rare_character_at({c.text, c.size}, c.in)) rare.add(c.out);
  for (std::size_t i = 0; i < check.length; ++i) s[c.out++] = s[c.in++];
  return std::nullopt;
}

bool Utf8TextDecoder::decode(char* text, std::size_t available, bool last) {
  if (result_.fault) return false;
  // The longest character is four bytes; a CR needs the byte after it.
  constexpr std::size_t kGoesOn = 4;
  run_.text = text;
  run_.size = available;
  while (run_.in < run_.size) {
    const bool one_step = kernels_.decode_utf8(&run_);
    for (std::size_t i = 0; i < run_.note_count; ++i) result_.rare.add(run_.notes[i]);
    run_.note_count = 0;
    if (!one_step) continue;
    // With three bytes left and more to come, the loop waits; with `last`, a sequence cut short
    // there becomes a fault.
    if (!last && run_.size - run_.in < kGoesOn) break;  // decided by bytes yet to come
    if (std::optional<Utf8Fault> fault = decode_one(run_, result_.rare)) {
      result_.fault = fault;
      return false;
    }
  }
  return true;
}

Utf8Decoding decode(std::span<char> bytes, const scan::Kernels& kernels) {
  Utf8TextDecoder decoder(kernels);
  decoder.decode(bytes.data(), bytes.size(), true);
  return std::move(decoder).result();
}

}  // namespace utf8_text

Utf8Decoding decode_utf8_text(std::span<char> bytes) { return utf8_text::decode(bytes, scan::kernels()); }

}  // namespace common
