// The UTF-8 decoding kernel, for every instruction set (included like
// generic/line_starts.h): checks a text as strict UTF-8, folds CR LF into
// LF and notes the rare controls, in place, as far as looks at many bytes
// go; the caller (common/text/utf8_text_decoder.cc) decodes one character
// at a time where they stop. Needs the implementation's `Look32` and
// `Look16`: the masks of thirty-two or sixteen bytes at a place, one bit
// per byte, the first byte lowest, for high() (from 0x80 on),
// controls_or_high() (below 0x20 or from 0x80 on),
// controls_but_lf_or_high() (the same but LF), two_byte_leads()
// (C2..DF), continuations() (80..BF) and equal(c); and the rule of rare
// characters (common/text/rare_characters.h).
//
// The stages, the fastest first:
//   1. thirty-two bytes of ASCII without controls but LF;
//   2. thirty-two bytes of ASCII and two-byte letters (Polish ones are);
//   3. thirty-two bytes of lines that end in CR LF;
//   4. sixteen bytes of ASCII and two-byte letters, noting rare controls,
//      or the ones before the first byte that needs a closer look.
// An implementation defines decode_utf8 with decode_looking.

// Copies the `n` bytes at `from`, 1 to 32 of them, down to `out` (out <=
// from): every byte is read before any is written.
[[gnu::always_inline]] inline void copy_down(char* out, const char* from, std::size_t n) {
  if (n >= 16) {
    char first[16], last[16];
    __builtin_memcpy(first, from, 16);
    __builtin_memcpy(last, from + n - 16, 16);
    __builtin_memcpy(out, first, 16);
    __builtin_memcpy(out + n - 16, last, 16);
  } else if (n >= 4) {
    char first[8], last[8];
    const std::size_t half = n >= 8 ? 8 : 4;
    __builtin_memcpy(first, from, half);
    __builtin_memcpy(last, from + n - half, half);
    __builtin_memcpy(out, first, half);
    __builtin_memcpy(out + n - half, last, half);
  } else {
    const char a = from[0], b = from[n / 2], c = from[n - 1];
    out[0] = a;
    out[n / 2] = b;
    out[n - 1] = c;
  }
}

// Where the decoding stands, kept in registers while the looks run.
struct Cursor {
  char* text;
  std::size_t size;
  std::size_t in;
  std::size_t out;
  std::size_t* notes;
  std::size_t note_count;

  explicit Cursor(const Utf8Run& run)
      : text(run.text), size(run.size), in(run.in), out(run.out), notes(nullptr), note_count(run.note_count) {}
  void store(Utf8Run& run) const {
    run.in = in;
    run.out = out;
    run.note_count = note_count;
  }
};

// Takes the `taken` bytes at `in` (1 to 32): copies them down to `out` and
// moves both on.
[[gnu::always_inline]] inline void take(Cursor& c, std::size_t taken) {
  if (c.out != c.in) copy_down(c.text + c.out, c.text + c.in, taken);
  c.in += taken;
  c.out += taken;
}

// The same, copying all thirty-two bytes at `in`, also when one fewer is
// taken: the byte past the taken ones lands below `in`, where it is written
// again.
[[gnu::always_inline]] inline void take_of_32(Cursor& c, std::size_t taken) {
  if (c.out != c.in) copy_down(c.text + c.out, c.text + c.in, 32);
  c.in += taken;
  c.out += taken;
}

// How many of `width` bytes (16 or 32), given by their masks, pass whole as
// ASCII and two-byte characters: a lead byte before each continuation byte,
// and nothing else from 0x80 on. A lead byte in the last place waits for
// the next look. 0 when they do not pass.
[[gnu::always_inline]] inline std::size_t whole_two_byte_take(std::uint32_t high, std::uint32_t lead,
                                                              std::uint32_t continuation, unsigned width) {
  const std::uint32_t last = std::uint32_t{1} << (width - 1);
  if ((high & ~(lead | continuation)) != 0 || continuation != (lead & (last - 1)) << 1) return 0;
  return (lead & last) != 0 ? width - 1 : width;
}

// Stage 3's move: the pieces between the CRs go down from a copy of the
// thirty-two bytes, thirty-two bytes at a time. A move may write up to 32
// bytes past its piece; they stay below `in`, which is at least 32 bytes
// ahead, or among the bytes copied.
[[gnu::always_inline]] inline void move_crlf_lines_32(Cursor& c, std::uint32_t crs) {
  char piece[64] = {};
  __builtin_memcpy(piece, c.text + c.in, 32);
  std::size_t from = 0;
  for (; crs != 0; crs &= crs - 1) {
    const auto at = static_cast<std::size_t>(__builtin_ctz(crs));
    __builtin_memcpy(c.text + c.out, piece + from, 32);
    c.out += at - from;
    from = at + 1;
  }
  __builtin_memcpy(c.text + c.out, piece + from, 32);
  c.out += 32 - from;
  c.in += 32;
}

// Stages 1 to 3 on the thirty-two bytes at `in`; false when none of them
// takes any.
[[gnu::always_inline]] inline bool look_32(Cursor& c) {
  const Look32 look(c.text + c.in);
  // Controls other than LF, and the bytes from 0x80 on.
  const std::uint32_t stops = look.controls_but_lf_or_high();
  if (stops == 0) {
    take_of_32(c, 32);
    return true;
  }
  const std::uint32_t high = look.high();
  if ((stops & ~high) == 0) {
    // A lead byte in the last place is copied along and written again.
    const std::size_t taken = whole_two_byte_take(high, look.two_byte_leads(), look.continuations(), 32);
    if (taken == 0) return false;
    take_of_32(c, taken);
    return true;
  }
  // Only CRs that stand right before an LF.
  if (c.in - c.out < 32 || stops != look.equal('\r') || (stops >> 31) != 0 || ((stops << 1) & ~look.equal('\n')) != 0) {
    return false;
  }
  move_crlf_lines_32(c, stops);
  return true;
}

// Stage 4 notes the ASCII stops but CR and tab, the controls other than
// LF, as rare characters.
constexpr bool ascii_stops_fit_the_rule() {
  for (unsigned char b = 0; b < 0x80; ++b) {
    const bool noted = b < 0x20 && b != '\n' && b != '\r' && b != '\t';
    if (noted != common::is_rare_character(b)) return false;
  }
  return true;
}
static_assert(ascii_stops_fit_the_rule());

// Stage 4: the sixteen bytes at `in`, while they are ASCII other than CR
// or two-byte characters, whose rare controls are noted on the way; else
// the bytes before the first CR or byte from 0x80 on. True when the whole
// look is taken. Notes up to sixteen places.
[[gnu::always_inline]] inline bool decode_16(Cursor& c) {
  const Look16 look(c.text + c.in);
  const std::uint32_t high = look.high();
  // Controls are mostly line feeds, which pass; CRs stop the look, the
  // others but tabs are rare characters.
  const std::uint32_t controls = look.controls_or_high() & ~(high | look.equal('\n'));
  std::uint32_t cr = 0, rare = 0;
  if (controls != 0) {
    cr = look.equal('\r');
    rare = controls & ~(cr | look.equal('\t'));
  }
  std::size_t taken = 0;
  if (cr == 0) {
    taken = high == 0 ? 16 : whole_two_byte_take(high, look.two_byte_leads(), look.continuations(), 16);
  }
  const bool whole = taken != 0;
  if (!whole) taken = static_cast<std::size_t>(__builtin_ctz(high | cr));
  for (rare &= (std::uint32_t{1} << taken) - 1; rare != 0; rare &= rare - 1) {
    c.notes[c.note_count++] = c.out + static_cast<std::size_t>(__builtin_ctz(rare));
  }
  if (taken != 0) take(c, taken);
  return whole;
}

bool decode_utf8_look_32(Utf8Run* run) {
  Cursor c(*run);
  const bool taken = look_32(c);
  c.store(*run);
  return taken;
}

// The loop of decode_utf8: `words(c)` first at each place, for an
// implementation that takes plain bytes a word at a time more cheaply than
// in looks of thirty-two (it returns whether it took any), then the looks.
template <class WordSteps>
[[gnu::always_inline]] inline bool decode_looking(Utf8Run* run, WordSteps words) {
  Cursor c(*run);
  c.notes = run->notes;
  bool one_step = false;
  while (c.in < c.size) {
    if (words(c)) continue;
    if (c.size - c.in >= 32 && look_32(c)) continue;
    if (c.size - c.in < 16) {
      one_step = true;
      break;
    }
    if (c.note_count > Utf8Run::kNotes - 16) break;  // the caller empties the notes first
    if (!decode_16(c)) {
      one_step = c.in < c.size;
      break;
    }
  }
  c.store(*run);
  return one_step;
}
