#!/usr/bin/env bash
# Measures mt940conv against the floor of a conversion (a program that only
# reads the input whole and writes as many bytes as the converter wrote in
# the same format) on generated statement files of 10 MB and 100 MB, for
# JSON and XML: median wall time of several runs, MB/s of input, peak
# resident memory, and the ratios ours / floor.
#
# Usage: bench/run.sh [runs]      (default 5 runs per measurement)
# Environment: BENCH_DIR, the folder for the generated and written files
# (needs about 1 GB). By default /dev/shm/mt940-bench, in memory, so that no
# disk flatters or burdens either program; /tmp/mt940-bench where /dev/shm
# is missing or too small. The first line of the report names the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
if [ -n "${BENCH_DIR:-}" ]; then
  work=$BENCH_DIR
elif [ -d /dev/shm ] && [ "$(df -Pk /dev/shm | awk 'NR == 2 { print $4 }')" -gt $((1200 * 1024)) ]; then
  work=/dev/shm/mt940-bench
else
  work=/tmp/mt940-bench
fi

scripts/ensure-tools.sh time
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMT940_BUILD_TESTS=OFF -DMT940_BUILD_BENCH=ON >/dev/null
cmake --build build/bench --target mt940conv bench_generate bench_floor >/dev/null
bin=$PWD/build/bench

mkdir -p "$work"
for size in 10 100; do
  [ -s "$work/$size.mt940" ] || "$bin/bench/bench_generate" 42 --megabytes "$size" > "$work/$size.mt940"
done

# Runs a command $runs times; prints "median_seconds peak_rss_kib".
measure() {
  local times=() peak=0 start end rss
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null
    end=$(date +%s%N)
    times+=("$(( (end - start) / 1000 ))")
    rss=$(tail -n 1 "$work/rss")
    (( rss > peak )) && peak=$rss
  done
  local median
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
  echo "$(awk -v us="$median" 'BEGIN { printf "%.3f", us / 1e6 }') $peak"
}

echo "files in $work ($(df -P "$work" | awk 'NR == 2 { print $1 }'))"
printf '%-6s %-10s %9s %9s %10s %9s %11s %10s\n' size prog "time s" "MB/s" "RSS MiB" "RSS/in" "time/floor" "RSS/floor"
declare -A per_mb
for size in 10 100; do
  input="$work/$size.mt940"
  bytes=$(stat -c %s "$input")
  for prog in json xml; do
    read -r t rss < <(measure "$bin/mt940conv" "$input" "$work/out.$prog" --format "$prog")
    read -r ft frss < <(measure "$bin/bench/bench_floor" "$input" "$work/out.floor" "$(stat -c %s "$work/out.$prog")")
    per_mb[$size.$prog]=$(awk -v t="$t" -v b="$bytes" 'BEGIN { print t / (b / 1e6) }')
    for row in floor ours; do
      [ "$row" = floor ] && rt=$ft rrss=$frss || rt=$t rrss=$rss
      awk -v size="$size MB" -v prog="$prog.$row" -v t="$rt" -v b="$bytes" -v rss="$rrss" -v ft="$ft" -v frss="$frss" \
        'BEGIN { printf "%-6s %-10s %9.3f %9.1f %10.1f %9.2f %11.2f %10.2f\n", size, prog, t, b / 1e6 / t, rss / 1024,
                 rss * 1024 / b, t / ft, rss / frss }'
    done
  done
done
for prog in json xml; do
  awk -v prog="$prog" -v a="${per_mb[100.$prog]}" -v b="${per_mb[10.$prog]}" \
    'BEGIN { printf "linearity %s: time per MB at 100 MB / at 10 MB = %.2f\n", prog, a / b }'
done
rm -f "$work/out.floor" "$work/out.json" "$work/out.xml" "$work/rss"
