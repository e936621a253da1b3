#!/usr/bin/env bash
# A long fuzzing campaign, outside CI: every fuzz target (or those named)
# runs until it has executed the given number of inputs, two targets at a
# time (one per core). For speed the campaign's build checks with
# UndefinedBehaviorSanitizer and the targets' own invariants only; what it
# found is then replayed under AddressSanitizer as well:
#   1. build build/fuzz-campaign (libFuzzer, -fsanitize=undefined) and run
#      each target from its seeds, its grown corpus and its regressions;
#   2. minimise: the inputs that add coverage beyond the seed files become
#      fuzz/corpus/<seeds>/grown-<target>/ (replacing the old grown corpus);
#   3. build build/fuzz (address,undefined, as fuzz/run.sh) and run every
#      target once over its seeds, grown corpus and regressions.
# Stops at the first crash, broken invariant, input slower than 10 s or run
# above 2 GB; the input is then in build/fuzz-campaign/artifacts/. Prints,
# per target, the inputs executed, the speed, the coverage (edges and
# features) and the size of the minimised corpus.
#
# Usage: fuzz/campaign.sh [runs-per-target (default 10000000)] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-10000000}
shift || true
build=build/fuzz-campaign
checked=build/fuzz

mapfile -t lines < <(grep -E '^[a-z]' fuzz/targets.txt)
targets=()
for line in "${lines[@]}"; do targets+=("${line%% *}"); done
[ $# -gt 0 ] && targets=("$@")
seeds_of() {
  for line in "${lines[@]}"; do
    [ "${line%% *}" = "$1" ] && { echo "fuzz/corpus/${line#* }"; return; }
  done
  echo "unknown fuzz target: $1" >&2
  exit 2
}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMT940_FUZZ=ON -DMT940_BUILD_TESTS=OFF \
  -DMT940_FUZZ_SANITIZERS=undefined >/dev/null
cmake --build "$build" --target "${targets[@]}"
mkdir -p "$build/artifacts"

# Where a target starts: its seeds (with every grown corpus below them),
# and the saved inputs of fixed crashes.
inputs_of() {
  local seeds
  seeds=$(seeds_of "$1")
  echo "$seeds"
  [ -d "fuzz/regressions/$1" ] && echo "fuzz/regressions/$1"
  return 0
}

fuzz_one() {
  local target=$1 work="$build/corpus/$1"
  mkdir -p "$work"
  mapfile -t from < <(inputs_of "$target")
  "$build/fuzz/$target" -runs="$runs" -timeout=10 -rss_limit_mb=2048 -max_len=4096 -dict=fuzz/mt940.dict \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" "$work" "${from[@]}" >"$build/$target.log" 2>&1
}

# Two at a time: the next target starts as soon as either one ends.
declare -A running=()
failed=0
finish_one() {
  local pid
  if ! wait -n -p pid "${!running[@]}"; then
    echo "fuzz/campaign.sh: ${running[$pid]} failed (log: $build/${running[$pid]}.log)" >&2
    failed=1
  fi
  unset "running[$pid]"
}
for target in "${targets[@]}"; do
  [ ${#running[@]} -ge 2 ] && finish_one
  echo "== $target: $runs inputs"
  fuzz_one "$target" &
  running[$!]=$target
done
while [ ${#running[@]} -gt 0 ]; do finish_one; done
[ "$failed" = 0 ] || exit 1

for target in "${targets[@]}"; do
  seeds=$(seeds_of "$target")
  grown="$seeds/grown-$target"
  merged="$build/merged-$target"
  rm -rf "$merged" && mkdir -p "$merged"
  find "$seeds" -maxdepth 1 -type f -exec cp {} "$merged/" \;
  before=$(find "$merged" -type f | wc -l)
  old=()
  [ -d "$grown" ] && old=("$grown")
  "$build/fuzz/$target" -merge=1 -timeout=10 -rss_limit_mb=2048 -max_len=4096 "$merged" "${old[@]}" \
    "$build/corpus/$target" >"$build/$target-merge.log" 2>&1
  rm -rf "$grown" && mkdir -p "$grown"
  find "$seeds" -maxdepth 1 -type f -printf '%f\n' | sort >"$build/$target-seeds.txt"
  find "$merged" -maxdepth 1 -type f -printf '%f\n' | sort | comm -23 - "$build/$target-seeds.txt" |
    while read -r name; do cp "$merged/$name" "$grown/"; done
  echo "$target: $(($(find "$merged" -type f | wc -l) - before)) grown inputs kept"
done

cmake -S . -B "$checked" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMT940_FUZZ=ON -DMT940_BUILD_TESTS=OFF \
  -DMT940_FUZZ_SANITIZERS=address,undefined >/dev/null
cmake --build "$checked" --target "${targets[@]}"
for target in "${targets[@]}"; do
  mapfile -t from < <(inputs_of "$target")
  "$checked/fuzz/$target" -runs=0 -timeout=10 -rss_limit_mb=2048 -max_len=4096 "${from[@]}" \
    >"$build/$target-replay.log" 2>&1 || {
    tail -n 40 "$build/$target-replay.log" >&2
    echo "fuzz/campaign.sh: $target failed its replay under AddressSanitizer" >&2
    exit 1
  }
  executed=$(grep -E '^stat::number_of_executed_units' "$build/$target.log" | awk '{print $2}')
  speed=$(grep -E '^stat::average_exec_per_sec' "$build/$target.log" | awk '{print $2}')
  coverage=$(grep -oE 'INITED cov: [0-9]+ ft: [0-9]+ corp: [0-9]+' "$build/$target-replay.log" | tail -1)
  echo "$target: $executed inputs at $speed/s; the minimised corpus under AddressSanitizer: $coverage"
done
echo "The campaign found nothing."
