// The scanning kernels that MT940_KERNELS forces, end to end. Every
// implementation that the machine runs meets the whole suite through the
// e2e_suite_on_*_kernels tests; here, a name that no implementation has
// ends the run before any file is touched.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "hostile_input.h"
#include "process.h"

namespace e2e {
namespace {
namespace fs = std::filesystem;

#if defined(__x86_64__) || defined(_M_X64)
constexpr const char* kBuiltKernels = "portable, sse2, avx2, avx512bw";
#else
constexpr const char* kBuiltKernels = "portable";
#endif

TEST(ForcedKernels, UnknownNameEndsTheRunBeforeAnyFileIsTouched) {
  if (windows_target() || std::getenv("MT940CONV_RUNNER")) GTEST_SKIP() << "runs the native program directly";
  for (const std::string format : {"json", "xml"}) {
    for (const bool existing : {false, true}) {
      TempDir work;
      write_bytes(work.path() / "wyciag.sta", statement_with_title("Zapłata"));
      const fs::path output = work.path() / ("wynik." + format);
      if (existing) write_bytes(output, "poprzedni wynik");
      const RunResult result =
          run_native(work.path(), MT940CONV_PATH, {"--format", format, "wyciag.sta", output.filename().string()},
                     {{"MT940_KERNELS", "avx1024"}});
      EXPECT_EQ(2, result.status) << format;
      EXPECT_EQ("", result.out);
      EXPECT_EQ(std::string("Nieoczekiwany błąd: MT940_KERNELS=avx1024: nie ma takiej implementacji (dostępne w "
                            "programie: ") +
                    kBuiltKernels + ")\n",
                result.err);
      if (existing) {
        EXPECT_EQ("poprzedni wynik", read_bytes(output));
      } else {
        EXPECT_FALSE(fs::exists(output));
      }
    }
  }
}

}  // namespace
}  // namespace e2e
