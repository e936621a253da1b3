// The implementations of the scanning kernels that this machine runs, for
// tests that run an operation on each of them; the others cannot be tested
// here.
#pragma once

#include <vector>

#include "common/scan/kernels.h"

namespace common::scan {

inline std::vector<const Kernels*> runnable_kernels() {
  std::vector<const Kernels*> all;
  for (const Kernels* k : built_kernels()) {
    if (cpu_runs(*k)) all.push_back(k);
  }
  return all;
}

}  // namespace common::scan
