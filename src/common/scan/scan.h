// The scanning room: every technique of the program that looks at many
// bytes at once lives in this folder, behind named operations.
//
//   classes.h  classes of bytes, each with its rule byte by byte, and the
//              masks of a class among 16 or 32 bytes (mask16, mask32)
//   find.h     the first byte of a class, whether a text holds one, the
//              starts of lines; padded copies of a text's last bytes
//   bits.h     the places of the bits of a mask
//   copy.h     copies of texts and of pieces of a fixed size
//   digits.h   runs of ASCII digits, eight bytes at a time
//   chunk.h    the two implementations of a look at sixteen bytes, SSE2 and
//              a plain loop, with the same meaning for every operation;
//              every operation takes the implementation as its last
//              template argument, the program's own (NativeChunk) unless
//              given, so that the tests run each on both
//
// Code outside the folder includes this header and calls the operations;
// it never names a chunk. A wider implementation (AVX2, chosen when the
// program starts) belongs in chunk.h beside the two.
#pragma once

#include "common/scan/bits.h"
#include "common/scan/classes.h"
#include "common/scan/copy.h"
#include "common/scan/digits.h"
#include "common/scan/find.h"
