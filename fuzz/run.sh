#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time, one after the
# other. Fails on the first crash, broken invariant, leak, input that takes
# longer than 10 s, or run above 2 GB of memory; the input that did it is
# saved as build/fuzz/artifacts/<target>-crash-... (or -timeout-, -oom-).
#
# Usage: fuzz/run.sh [seconds-per-target (default 60)] [target...]
# New inputs that widen coverage collect in build/fuzz/corpus/<target>/ and
# are reused by the next run; the seeds in fuzz/corpus/ stay as they are.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
build=build/fuzz

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMT940_FUZZ=ON -DMT940_BUILD_TESTS=OFF >/dev/null
mapfile -t lines < <(grep -E '^[a-z]' fuzz/targets.txt)
targets=()
for line in "${lines[@]}"; do targets+=("${line%% *}"); done
[ $# -gt 0 ] && targets=("$@")
cmake --build "$build" --target "${targets[@]}"

mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
  corpus=""
  for line in "${lines[@]}"; do
    [ "${line%% *}" = "$target" ] && corpus=${line#* }
  done
  [ -n "$corpus" ] || { echo "unknown fuzz target: $target" >&2; exit 2; }
  work="$build/corpus/$target"
  mkdir -p "$work"
  echo "== $target: $seconds s"
  # -timeout: a single input may take 10 s at most (the reader is linear;
  # anything slower is a finding). Regressions are seeds too, so a fixed
  # crash that comes back is found at once.
  seeds=("fuzz/corpus/$corpus")
  [ -d "fuzz/regressions/$target" ] && seeds+=("fuzz/regressions/$target")
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
      -dict=fuzz/mt940.dict -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
      "$work" "${seeds[@]}" >"$build/$target.log" 2>&1; then
    tail -n 60 "$build/$target.log" >&2
    echo "fuzz/run.sh: $target failed; its input is in $build/artifacts/ (log: $build/$target.log)" >&2
    exit 1
  fi
  grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)' "$build/$target.log" || true
done
echo "Fuzzing found nothing."
