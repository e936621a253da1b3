#!/usr/bin/env bash
# Builds everything and runs every test: the formatting and clang-tidy
# checks (scripts/lint.sh), the unit and end-to-end tests on a Release
# build, then all of them again on a Release build whose byte scans use the
# plain loop instead of SSE2 (MT940_PORTABLE_SCAN), then under
# AddressSanitizer and UndefinedBehaviorSanitizer, the unit tests under
# ThreadSanitizer (those of the pieces that run threads twenty times over),
# then the end-to-end tests
# against the Windows program under Wine, also on each scanning kernel
# implementation the CPU runs (scripts/windows.sh, which installs MinGW-w64
# and Wine when missing), then every fuzz target for 60 seconds
# (clang's libFuzzer, fuzz/run.sh). Every build but the fuzz targets' treats
# warnings as errors. Usage: scripts/test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-tools.sh clang-14 libclang-rt-14-dev

run_suite() {  # build-dir, cmake options...
  local dir=$1
  shift
  echo "== $dir"
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir"
  ctest --test-dir "$dir" --output-on-failure --timeout 600 -j2
}

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release -DMT940_WERROR=ON >/dev/null
scripts/lint.sh build/test
run_suite build/test -DCMAKE_BUILD_TYPE=Release -DMT940_WERROR=ON
run_suite build/portable -DCMAKE_BUILD_TYPE=Release -DMT940_PORTABLE_SCAN=ON -DMT940_WERROR=ON
run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DMT940_SANITIZE=ON -DMT940_WERROR=ON

# The reading thread, the writing thread and the fields read ahead, with
# their hand-overs, many times over.
echo "== build/tsan"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DMT940_TSAN=ON -DMT940_WERROR=ON >/dev/null
cmake --build build/tsan --target unit_tests
TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/unit_tests --gtest_brief=1
TSAN_OPTIONS=halt_on_error=1 build/tsan/tests/unit_tests --gtest_repeat=20 --gtest_brief=1 \
  --gtest_filter='WriteBehind*:FileReadAhead*:TransactionFieldsAhead*:OutputFile*:ParseFile*:Utf8DecoderTest.ATextArriving*'

echo "== build/windows (under Wine)"
started=$SECONDS
scripts/windows.sh test
echo "Windows build and suite: $((SECONDS - started)) s"
fuzz/run.sh 60
echo "All tests passed."
