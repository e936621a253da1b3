// Tells the test runner which scanning kernels this CPU runs. With a name:
// status 0 when it runs that implementation, 77 (a skipped test) when it
// does not or no such implementation is built. Without one: the names of
// the implementations it runs, one a line, narrowest first.
#include <cstdio>
#include <string_view>

#include "common/scan/kernels.h"

int main(int argc, char** argv) {
  if (argc == 1) {
    for (const common::scan::Kernels* k : common::scan::built_kernels()) {
      if (common::scan::cpu_runs(*k)) std::printf("%s\n", k->name);
    }
    return 0;
  }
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
