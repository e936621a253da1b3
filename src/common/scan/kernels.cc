/*
 * Picks one implementation from a fixed table, by name or by what the CPU supports, and keeps it
 * for the whole process. choose_kernels walks the table and asks cpu_runs about its entries;
 * kernels() stores the answer. A forced name never falls back to another entry: it runs or throws.
 */
#include "common/scan/kernels.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/scan/isa/implementations.h"

namespace common::scan {
namespace {

// The order decides the choice: choose_kernels keeps the last entry that runs, so wider ones come
// later and the portable one, which runs anywhere, comes first.
constexpr const Kernels* kBuilt[] = {
    &portable_kernels,
#if COMMON_SCAN_X86_KERNELS
    &sse2_kernels,
    &avx2_kernels,
    &avx512bw_kernels,
#endif
};

std::string built_names() {
  std::string names;
  for (const Kernels* k : kBuilt) names += (names.empty() ? "" : ", ") + std::string(k->name);
  return names;
}

}  // namespace

std::span<const Kernels* const> built_kernels() { return kBuilt; }

bool cpu_runs(const Kernels& kernels) {
  switch (kernels.needs) {
    case InstructionSet::portable: return true;
#if COMMON_SCAN_X86_KERNELS
    // The compiler's checks include the operating system's support for the
    // wider registers (XGETBV), without which AVX instructions fault.
    case InstructionSet::sse2: return __builtin_cpu_supports("sse2");
    case InstructionSet::avx2: return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi");
    case InstructionSet::avx512bw:
      return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("bmi");
#endif
    // Without the x86 kernels, the other enumerators land here.
    default: return false;
  }
}

const Kernels& choose_kernels() {
  const char* const forced = std::getenv(kKernelsVariable);
  if (forced == nullptr || *forced == '\0') {
    const Kernels* widest = kBuilt[0];
    for (const Kernels* k : kBuilt) {
      // With AVX2 but not AVX-512BW, this goes portable, sse2, avx2 and stays there.
      if (cpu_runs(*k)) widest = k;
    }
    return *widest;
  }
  for (const Kernels* k : kBuilt) {
    if (std::string_view(k->name) != forced) continue;
    if (!cpu_runs(*k)) {
      throw std::runtime_error(std::string(kKernelsVariable) + "=" + forced +
                               ": ten procesor nie wykonuje instrukcji " + k->name +
                               " (dostępne w programie: " + built_names() + ")");
    }
    return *k;
  }
  throw std::runtime_error(std::string(kKernelsVariable) + "=" + forced +
                           ": nie ma takiej implementacji (dostępne w programie: " + built_names() + ")");
}

const Kernels& kernels() {
  // A throw leaves the static uninitialized, so the next call chooses again.
  static const Kernels& chosen = choose_kernels();
  return chosen;
}

}  // namespace common::scan
