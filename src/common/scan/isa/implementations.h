// The tables of the implementations, one defined in each file of this
// folder. Each file is compiled with its own instruction set's flags, and
// everything in it but its table has internal linkage: no inline function
// or template compiled with wider instructions can stand in for the
// baseline's copy when the program is linked (the kernel_symbols test
// checks the objects for it).
#pragma once

#include "common/scan/kernels.h"

#if defined(__x86_64__) || defined(_M_X64)
#define COMMON_SCAN_X86_KERNELS 1
#else
#define COMMON_SCAN_X86_KERNELS 0
#endif

namespace common::scan {

extern const Kernels portable_kernels;
#if COMMON_SCAN_X86_KERNELS
extern const Kernels sse2_kernels;
extern const Kernels avx2_kernels;
extern const Kernels avx512bw_kernels;
#endif

}  // namespace common::scan
