// The line-start kernel, for every instruction set: included by each file
// of isa/ inside its own namespace, after its `Block` (sixty-four bytes and
// the mask of the bytes equal to a value, one bit per byte, the first byte
// lowest). No include of its own: everything it uses is a builtin or the
// implementation's own.

std::size_t line_starts_with(const char* text, std::size_t from, std::size_t to, unsigned char first,
                             unsigned char second, std::size_t* out) {
  if (from >= to) return 0;
  std::size_t* const begin = out;
  // Bit 0: whether a line begins at the first place of the next block.
  std::uint64_t after_lf = from == 0 || text[from - 1] == '\n' ? 1 : 0;
  std::size_t base = from;
  // Lines are tens of bytes long: only the line feeds are looked for, and
  // the first byte of each line is checked on its own.
  for (; to - base >= 64; base += 64) {
    const std::uint64_t lf = Block(text + base).equal('\n');
    for (std::uint64_t starts = (lf << 1) | after_lf; starts != 0; starts &= starts - 1) {
      const std::size_t place = base + static_cast<std::size_t>(__builtin_ctzll(starts));
      const auto byte = static_cast<unsigned char>(text[place]);
      if (byte == first || byte == second) *out++ = place;
    }
    after_lf = lf >> 63;
  }
  for (; base < to; ++base) {
    const auto byte = static_cast<unsigned char>(text[base]);
    if (after_lf != 0 && (byte == first || byte == second)) *out++ = base;
    after_lf = byte == '\n' ? 1 : 0;
  }
  return static_cast<std::size_t>(out - begin);
}
