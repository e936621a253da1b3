#!/usr/bin/env bash
# Measures what the whole test suite runs of src/: builds everything with
# gcov instrumentation (GCC, Debug, -DMT940_COVERAGE=ON) into build/coverage,
# runs every test (unit, end-to-end and fuzz replay tests; the end-to-end
# tests run the instrumented program, which records its counts too), and
# prints for src/ the line coverage as a whole and per file, the lines and
# functions that no test runs, and apart the functions that no test program
# holds (scripts/coverage_report.py). The Windows-only files are left out.
#
# Exits non-zero when the build or a test fails; the report itself fails
# nothing unless --require-all-functions is given, which fails (status 3)
# when a function in src/ is unrun. --portable measures the build whose
# program scans with the plain loop of the scanning room
# (-DMT940_PORTABLE_SCAN=ON), in build/coverage-portable.
# Usage: scripts/coverage.sh [--require-all-functions] [--portable]
set -euo pipefail
cd "$(dirname "$0")/.."

report_args=()
dir=build/coverage
options=()
for arg in "$@"; do
  case $arg in
    --require-all-functions) report_args+=("$arg") ;;
    --portable) dir=build/coverage-portable; options=(-DMT940_PORTABLE_SCAN=ON) ;;
    *) echo "usage: scripts/coverage.sh [--require-all-functions] [--portable]" >&2; exit 2 ;;
  esac
done

scripts/ensure-tools.sh python3
compiler=()
[ -f "$dir/CMakeCache.txt" ] || compiler=(-DCMAKE_CXX_COMPILER=g++)
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMT940_COVERAGE=ON "${options[@]}" "${compiler[@]}" >/dev/null
cxx=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$dir/CMakeCache.txt")
if ! "$cxx" --version | grep -q "Free Software Foundation"; then
  echo "$dir is configured with $cxx, not GCC: remove $dir and run again" >&2
  exit 1
fi
cmake --build "$dir"

# gcov must be the compiler's own version.
gcov=gcov
major=$("$cxx" -dumpversion | cut -d. -f1)
if command -v "gcov-$major" >/dev/null; then gcov=gcov-$major; fi

# Counts of earlier runs (and of the test listing at build time) go; every
# data file is laid ready and writable to all, because one end-to-end test
# runs the program as the user "nobody" when the suite runs as root, and
# that process cannot create files in the build tree.
find "$dir" -name '*.gcda' -delete
find "$dir" -name '*.gcno' -print0 | while IFS= read -r -d '' notes; do
  data=${notes%.gcno}.gcda
  : >"$data"
  chmod 666 "$data"
done

started=$SECONDS
status=0
ctest --test-dir "$dir" --output-on-failure --timeout 1200 -j2 || status=$?
echo "Suite under coverage: $((SECONDS - started)) s"
# A data file that no process wrote is no data.
find "$dir" -name '*.gcda' -empty -delete

echo
if [ "$status" -ne 0 ]; then
  echo "A test failed: the counts below are of an incomplete run." >&2
  scripts/coverage_report.py "$dir" --gcov "$gcov" || true
  exit "$status"
fi
exec scripts/coverage_report.py "$dir" --gcov "$gcov" "${report_args[@]}"
