// Tells the test runner whether this CPU runs the scanning kernels named
// by the argument: status 0 when it does, 77 (a skipped test) when it does
// not or no such implementation is built.
#include <cstdio>
#include <string_view>

#include "common/scan/kernels.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  for (const common::scan::Kernels* k : common::scan::built_kernels()) {
    if (std::string_view(k->name) == argv[1]) {
      if (common::scan::cpu_runs(*k)) return 0;
      std::printf("this CPU does not run the %s kernels\n", argv[1]);
      return 77;
    }
  }
  std::printf("no %s kernels in this build\n", argv[1]);
  return 77;
}
