// The scanning room's coarse operations, built once for each instruction
// set: a plain C++ implementation that any machine runs, and SSE2, AVX2 and
// AVX-512BW ones on x86-64. Each operation does a whole job over a whole
// text or a long block of it, so that the choice of implementation is paid
// once per call, never per sixteen bytes.
//
// The program uses the widest implementation that the CPU runs, chosen on
// first use; the environment variable MT940_KERNELS names another one
// ("portable", "sse2", "avx2", "avx512bw"), for tests and for a machine
// whose CPU misbehaves on the wider instructions. Every implementation
// gives every operation the same meaning, byte for byte; the tests run
// each operation, and the whole conversion, on every implementation that
// the machine runs.
#pragma once

#include <cstddef>
#include <span>

namespace common::scan {

// A text being checked as strict UTF-8 and decoded in place (see
// common/text/utf8.h): the bytes from `in` on are still to be decoded, and
// the decoded text, which moves down where CRs went, ends at `out`.
struct Utf8Run {
  static constexpr std::size_t kNotes = 64;
  char* text = nullptr;
  std::size_t size = 0;
  std::size_t in = 0;
  std::size_t out = 0;
  // The places in the decoded text of the rare controls noted since the
  // caller last emptied the list.
  std::size_t notes[kNotes];
  std::size_t note_count = 0;
};

// The instruction set that an implementation needs.
enum class InstructionSet { portable, sse2, avx2, avx512bw };

// One implementation of the coarse operations.
struct Kernels {
  const char* name;
  InstructionSet needs;

  // Writes to `out`, in order, the places p in [from, to) of `text` where
  // a line begins (p is 0, or the byte before it is an LF) with the byte
  // `first` or `second` (neither of them an LF), and returns how many.
  // `out` needs room for (to - from + 1) / 2 places; text[from - 1] is read
  // when `from` is above 0.
  std::size_t (*line_starts_with)(const char* text, std::size_t from, std::size_t to, unsigned char first,
                                  unsigned char second, std::size_t* out);

  // Writes the words of the `size` bytes at `s` (runs of anything but white
  // space, every white-space character of Unicode) to `out`, joined by
  // single spaces: every run of white space becomes one space, and the ends
  // are trimmed. Returns the number of bytes written; `out` needs room for
  // `size` bytes and does not overlap `s`.
  std::size_t (*collapse_white_space)(const char* s, std::size_t size, char* out);

  // Decodes as far as looks at many bytes go: ASCII, two-byte letters and
  // lines that end in CR LF, noting rare controls. Returns true when the
  // character at `in` needs a look of its own, false when the text is done
  // or the notes are nearly full (the caller empties them and calls again).
  bool (*decode_utf8)(Utf8Run* run);
  // One look at the thirty-two bytes at `in` (there are as many): whether
  // it took any. decode_utf8 makes it first at every place; the unit tests
  // hold it to its rules.
  bool (*decode_utf8_look_32)(Utf8Run* run);
};

// The environment variable that forces an implementation.
inline constexpr const char* kKernelsVariable = "MT940_KERNELS";

// Every implementation built into the program, narrowest first.
std::span<const Kernels* const> built_kernels();

// Whether this CPU, with its operating system, runs `kernels`.
bool cpu_runs(const Kernels& kernels);

// The implementation that MT940_KERNELS names or, when it is unset or
// empty, the widest one that the CPU runs. Throws std::runtime_error, with
// a message for the user, for a name that no implementation has or one
// that the CPU cannot run.
const Kernels& choose_kernels();

// The program's implementation: choose_kernels(), called once, on first
// use. The program calls it when it starts, so that a refused choice ends
// the run before any file is touched.
const Kernels& kernels();

}  // namespace common::scan
