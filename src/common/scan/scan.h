// The scanning room: every technique of the program that looks at many
// bytes at once lives in this folder, behind named operations.
//
//   kernels.h  the coarse operations (line starts, white-space folding,
//              UTF-8 decoding), built once per instruction set in isa/
//              (their shared code in generic/) and chosen when the
//              program starts; lines.h walks a text's line starts with them
//   classes.h  classes of bytes, each with its rule byte by byte, and the
//              masks of a class among 16 or 32 bytes (mask16, mask32)
//   find.h     the first byte of a class, whether a text holds one, the
//              starts of lines; padded copies of a text's last bytes
//   bits.h     the places of the bits of a mask
//   copy.h     copies of texts and of pieces of a fixed size
//   digits.h   runs of ASCII digits, eight bytes at a time
//   chunk.h    the two implementations of a look at sixteen bytes, SSE2 and
//              a plain loop, chosen when the program is compiled, with the
//              same meaning for every operation; every operation takes the
//              implementation as its last template argument, the program's
//              own (NativeChunk) unless given, so that the tests run each
//              on both
//
// Code outside the folder includes this header (or kernels.h, lines.h) and
// calls the operations; it never names a chunk or a kernel file. The scans
// that still run on a chunk move into the kernels in turn.
#pragma once

#include "common/scan/bits.h"
#include "common/scan/classes.h"
#include "common/scan/copy.h"
#include "common/scan/digits.h"
#include "common/scan/find.h"
