#!/usr/bin/env bash
# The habits that CI holds the code to: every C++ source formatted as
# .clang-format says, and no clang-tidy finding in src/ (.clang-tidy: the
# bug-prone and performance checks, no function longer than 60 lines).
# Needs the compile commands of a configured build (build/test by default).
# Usage: scripts/lint.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
scripts/ensure-tools.sh clang-format clang-tidy
[ -f "$build/compile_commands.json" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null

echo "== clang-format"
git ls-files -z '*.h' '*.cc' | xargs -0 clang-format --dry-run -Werror

echo "== clang-tidy (src/)"
run_tidy=$(command -v run-clang-tidy || command -v run-clang-tidy-14)
# Only the sources that this build compiles: the Windows-only files are
# compiled, and tidied, by no Linux build.
if ! "$run_tidy" -p "$build" -quiet "$PWD/src/" > "$build/clang-tidy.log" 2>&1 ||
   grep -qE '(warning|error): ' "$build/clang-tidy.log"; then
  grep -E '(warning|error): ' "$build/clang-tidy.log" || tail -20 "$build/clang-tidy.log"
  echo "scripts/lint.sh: clang-tidy failed on src/ (whole report: $build/clang-tidy.log)" >&2
  exit 1
fi
echo "clean"
