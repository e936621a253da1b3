// The runs of white space of a text, for the white-space folding kernels
// of every instruction set (included like generic/line_starts.h): which
// bytes may begin one, where a run ends, and what a folding loop does at a
// place where one may begin. Needs white_space_run_end of
// isa/baseline_calls.h and the table of white-space starts of
// char_class.h.

// Which bytes may begin white space, as the program's rule says: 0 none,
// 1 an ASCII white-space byte, 2 the lead byte of non-ASCII white space
// (made when the program is compiled).
struct WhiteSpaceStarts {
  unsigned char kind[256];
};
constexpr WhiteSpaceStarts make_white_space_starts() {
  WhiteSpaceStarts table{};
  for (int b = 0; b < 256; ++b) table.kind[b] = common::detail::kWhiteSpaceStart[static_cast<std::size_t>(b)];
  return table;
}
constexpr WhiteSpaceStarts kWhiteSpaceStarts = make_white_space_starts();

[[gnu::always_inline]] inline unsigned char white_space_start(char c) {
  return kWhiteSpaceStarts.kind[static_cast<unsigned char>(c)];
}

// The end of the run of white space at `pos` (`pos` when none begins
// there): ASCII white space here, a whole character by the baseline's look.
[[gnu::always_inline]] inline std::size_t white_space_end(const char* s, std::size_t size, std::size_t pos) {
  while (pos < size) {
    const unsigned char kind = white_space_start(s[pos]);
    if (kind == 0) break;
    if (kind == 1) {
      ++pos;
      continue;
    }
    const std::size_t end = white_space_run_end(s, size, pos);
    if (end == pos) break;
    pos = end;
  }
  return pos;
}

// At a place where white space may begin: copies the byte when it begins
// none (a control, or a lead byte of no white space), or passes the run and
// writes its one space, unless the run ends the text (then false). A space
// copied right before the run belongs to it.
[[gnu::always_inline]] inline bool pass_stop(const char* s, std::size_t size, std::size_t& pos, char*& out,
                                             const char* out_begin) {
  const std::size_t end = white_space_end(s, size, pos);
  if (end == pos) {
    *out++ = s[pos++];
    return true;
  }
  pos = end;
  if (pos == size) return false;
  if (out == out_begin || out[-1] != ' ') *out++ = ' ';
  return true;
}

// The size of the folded text that ends at `out`: a single space at the
// very end was copied as if a word followed.
[[gnu::always_inline]] inline std::size_t folded_size(const char* out_begin, const char* out) {
  if (out != out_begin && out[-1] == ' ') --out;
  return static_cast<std::size_t>(out - out_begin);
}
