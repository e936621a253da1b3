// Masks of one bit per byte, as the room's looks give them: where the
// first set bit stands.
#pragma once

#include <bit>
#include <cstddef>

namespace common::scan {

// The place of the lowest set bit of `mask`, which is not 0.
constexpr std::size_t lowest_bit(unsigned mask) { return static_cast<std::size_t>(std::countr_zero(mask)); }

// The lowest `count` bits, for a count of 0 to 31.
constexpr unsigned low_bits(std::size_t count) { return (1u << count) - 1; }

}  // namespace common::scan
