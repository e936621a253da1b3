// The implementation in plain C++, for any machine: eight bytes at a time
// in a 64-bit word.
#include <cstddef>
#include <cstdint>

#include "common/scan/isa/baseline_calls.h"
#include "common/scan/isa/implementations.h"
#include "common/text/char_class.h"

namespace common::scan {
namespace portable {
namespace {

constexpr std::uint64_t kEach = 0x0101010101010101u;

// Sixty-four bytes as eight words; the first byte is the lowest bit of a
// mask on every machine.
class Block {
 public:
  // Whether a look at a whole block costs less than a look at each of the
  // bytes of a short text.
  static constexpr bool kWide = false;

  explicit Block(const char* p) {
    __builtin_memcpy(words_, p, 64);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    for (std::uint64_t& word : words_) word = __builtin_bswap64(word);
#endif
  }
  std::uint64_t equal(unsigned char c) const {
    std::uint64_t mask = 0;
    for (int w = 0; w < 8; ++w) mask |= byte_bits(zero_bytes(words_[w] ^ (c * kEach))) << (w * 8);
    return mask;
  }
  // The bytes below `limit`, which is 1 to 0x80: their high bit is clear,
  // and their low seven bits are below it (setting each byte's high bit
  // first keeps the subtraction from borrowing across bytes).
  std::uint64_t below(unsigned char limit) const {
    std::uint64_t mask = 0;
    for (int w = 0; w < 8; ++w) {
      const std::uint64_t word = words_[w];
      mask |= byte_bits(~((word | 0x80 * kEach) - limit * kEach) & ~word & (0x80 * kEach)) << (w * 8);
    }
    return mask;
  }

 private:
  // 0x80 in each byte of `word` that is 0, and 0 in the others: a byte's
  // low seven bits plus 0x7F reach bit 7 exactly when they are not all 0,
  // with no carry into the next byte.
  static std::uint64_t zero_bytes(std::uint64_t word) {
    return ~(((word & (0x7F * kEach)) + 0x7F * kEach) | word) & (0x80 * kEach);
  }
  // The eight bytes' high bits as the low eight bits, the first byte lowest:
  // the multiplication moves byte i's bit to bit 56 + i, and no two of its
  // partial products meet.
  static std::uint64_t byte_bits(std::uint64_t high_bits) { return ((high_bits >> 7) * 0x0102040810204080u) >> 56; }

  std::uint64_t words_[8];
};

#include "common/scan/generic/collapse_white_space.h"
#include "common/scan/generic/line_starts.h"

}  // namespace
}  // namespace portable

const Kernels portable_kernels = {"portable", InstructionSet::portable, portable::line_starts_with,
                                  portable::collapse_white_space};

}  // namespace common::scan
