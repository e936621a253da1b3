// The implementation in plain C++, for any machine: eight bytes at a time
// in a 64-bit word.
#include <cstddef>
#include <cstdint>

#include "common/scan/isa/baseline_calls.h"
#include "common/scan/isa/implementations.h"
#include "common/text/char_class.h"
#include "common/text/rare_characters.h"

namespace common::scan {
namespace portable {
namespace {

constexpr std::uint64_t kEach = 0x0101010101010101u;
constexpr std::uint64_t kHigh = 0x80 * kEach;

// 0x80 in each byte of `word` that is 0, and 0 in the others: a byte's low
// seven bits plus 0x7F reach bit 7 exactly when they are not all 0, with no
// carry into the next byte.
inline std::uint64_t zero_bytes(std::uint64_t word) {
  return ~(((word & (0x7F * kEach)) + 0x7F * kEach) | word) & kHigh;
}

// 0x80 in each byte below `limit`, which is 1 to 0x80: its high bit is
// clear, and its low seven bits are below the limit (setting each byte's
// high bit first keeps the subtraction from borrowing across bytes).
inline std::uint64_t bytes_below(std::uint64_t word, unsigned char limit) {
  return ~((word | kHigh) - limit * kEach) & ~word & kHigh;
}

// The eight bytes' high bits as the low eight bits, the first byte lowest:
// the multiplication moves byte i's bit to bit 56 + i, and no two of its
// partial products meet.
inline std::uint64_t byte_bits(std::uint64_t high_bits) { return ((high_bits >> 7) * 0x0102040810204080u) >> 56; }

// `kWords` words of eight bytes; the first byte is the lowest bit of a mask
// on every machine.
template <int kWords>
class Words {
 public:
  explicit Words(const char* p) {
    __builtin_memcpy(words_, p, 8 * kWords);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    for (std::uint64_t& word : words_) word = __builtin_bswap64(word);
#endif
  }
  std::uint64_t equal(unsigned char c) const {
    return gather([c](std::uint64_t w) { return zero_bytes(w ^ (c * kEach)); });
  }
  // The bytes below `limit`, which is 1 to 0x80.
  std::uint64_t below(unsigned char limit) const {
    return gather([limit](std::uint64_t w) { return bytes_below(w, limit); });
  }
  std::uint64_t high() const {
    return gather([](std::uint64_t w) { return w & kHigh; });
  }
  std::uint64_t controls_or_high() const {
    return gather([](std::uint64_t w) { return bytes_below(w, 0x20) | (w & kHigh); });
  }
  // 80..BF: bit 7 set, bit 6 clear.
  std::uint64_t continuations() const {
    return gather([](std::uint64_t w) { return w & ~(w << 1) & kHigh; });
  }
  // C2..DF: bits 7 and 6 set, bit 5 clear, and not C0 or C1 (some of bits
  // 1 to 4 set; adding 0x7F to them reaches bit 7 without a carry).
  std::uint64_t two_byte_leads() const {
    return gather(
        [](std::uint64_t w) { return w & (w << 1) & ~(w << 2) & ((w & (0x1E * kEach)) + 0x7F * kEach) & kHigh; });
  }

 private:
  template <class Test>
  std::uint64_t gather(Test test) const {
    std::uint64_t mask = 0;
    for (int w = 0; w < kWords; ++w) mask |= byte_bits(test(words_[w])) << (w * 8);
    return mask;
  }

  std::uint64_t words_[kWords];
};

class Block : public Words<8> {
 public:
  // Whether the last bytes of a text are better looked at sixteen at a time
  // than in one block.
  static constexpr bool kShortLooks = true;
  // Whether a look at a whole block costs less than a look at each of the
  // bytes of a short text.
  static constexpr bool kWide = false;
  using Words::Words;
};

// A look at 8 * kWords bytes with 32-bit masks: sixteen or thirty-two bytes.
template <int kWords>
class Look {
 public:
  explicit Look(const char* p) : words_(p) {}
  std::uint32_t equal(unsigned char c) const { return static_cast<std::uint32_t>(words_.equal(c)); }
  std::uint32_t high() const { return static_cast<std::uint32_t>(words_.high()); }
  std::uint32_t controls_or_high() const { return static_cast<std::uint32_t>(words_.controls_or_high()); }
  std::uint32_t continuations() const { return static_cast<std::uint32_t>(words_.continuations()); }
  std::uint32_t two_byte_leads() const { return static_cast<std::uint32_t>(words_.two_byte_leads()); }

 private:
  Words<kWords> words_;
};
using Look32 = Look<4>;
using Look16 = Look<2>;

#include "common/scan/generic/collapse_white_space.h"
#include "common/scan/generic/line_starts.h"
#include "common/scan/generic/utf8_decode.h"

}  // namespace
}  // namespace portable

const Kernels portable_kernels = {"portable",
                                  InstructionSet::portable,
                                  portable::line_starts_with,
                                  portable::collapse_white_space,
                                  portable::decode_utf8,
                                  portable::decode_utf8_look_32};

}  // namespace common::scan
