#!/usr/bin/env bash
# Measures mt940conv against the floor of a conversion, for JSON and XML.
# The floor (bench/floor.cc) only reads the input whole and writes as many
# bytes as the converter wrote for the same input and format.
#
# Inputs: generated statement files of 10 MB and 100 MB
# (bench_generate 42 --megabytes N), and a 10 MB file of the real bank
# samples that the program converts (bench/real-bank.sh).
#
# Report:
# - per input and format, for the converter and its floor: the median wall
#   time and the median user+system CPU time of several runs, MB/s of input
#   (by wall time), the largest peak resident memory of the runs, that
#   memory per input byte, and the ratios converter / floor;
# - instructions per input byte on both 10 MB files: the "I refs" that
#   valgrind's cachegrind counts in one run (the count does not vary from
#   run to run), divided by the input size;
# - linearity: time per MB at 100 MB / time per MB at 10 MB (generated),
#   of the converter and of its floor.
#
# Usage: bench/run.sh [runs]      (default 5 runs per measurement)
# Environment: BENCH_DIR, the folder for the input and written files
# (needs about 1 GB). By default /dev/shm/mt940-bench, in memory, so that no
# disk flatters or burdens either program; /tmp/mt940-bench where /dev/shm
# is missing or too small. The first line of the report names the folder.
# Installs GNU time and valgrind when missing (scripts/ensure-tools.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
if ! [[ $runs =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: bench/run.sh [runs]   (runs: a positive number, default 5)" >&2
  exit 2
fi
if [ -n "${BENCH_DIR:-}" ]; then
  work=$BENCH_DIR
elif [ -d /dev/shm ] && [ "$(df -Pk /dev/shm | awk 'NR == 2 { print $4 }')" -gt $((1200 * 1024)) ]; then
  work=/dev/shm/mt940-bench
else
  work=/tmp/mt940-bench
fi

scripts/ensure-tools.sh time valgrind
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMT940_BUILD_TESTS=OFF -DMT940_BUILD_BENCH=ON >/dev/null
cmake --build build/bench --target mt940conv bench_generate bench_floor >/dev/null
bin=$PWD/build/bench

mkdir -p "$work"
# One run at a time in a folder: two would share the processors and disturb
# each other's figures. The written files go to a folder of this run's own.
exec 9>"$work/lock"
if ! flock -n 9; then
  echo "waiting for the other bench/run.sh that uses $work" >&2
  flock 9
fi
out=$(mktemp -d "$work/run.XXXXXX")
trap 'rm -rf "$out"' EXIT

# The inputs, each written under a temporary name and then renamed, so that
# a run cut short leaves no half file behind. The generated files are kept
# for the next run unless the generator is newer.
for size in 10 100; do
  input="$work/$size.mt940"
  if ! [ -s "$input" ] || [ "$bin/bench/bench_generate" -nt "$input" ]; then
    "$bin/bench/bench_generate" 42 --megabytes "$size" > "$out/input"
    mv "$out/input" "$input"
  fi
done
bench/real-bank.sh 10000000 > "$out/input"
mv "$out/input" "$work/real-10.mt940"
for format in json xml; do
  if ! "$bin/mt940conv" "$work/real-10.mt940" "$out/check.$format" --format "$format" >/dev/null; then
    echo "bench/run.sh: mt940conv does not convert $work/real-10.mt940 to $format" >&2
    exit 1
  fi
done
rm -f "$out"/check.*

declare -A file=([gen10]="$work/10.mt940" [real10]="$work/real-10.mt940" [gen100]="$work/100.mt940")
declare -A label=([gen10]="gen 10MB" [real10]="real 10MB" [gen100]="gen 100MB")

median() { printf '%s\n' "$@" | sort -n | sed -n "$(( ($# + 1) / 2 ))p"; }

# Runs a command $runs times. Sets wall_us and cpu_us, the medians of the
# wall time and of the user+system CPU time in microseconds (GNU time gives
# the CPU time in hundredths of a second), and rss_kib, the largest peak
# resident memory.
measure() {
  local walls=() cpus=() start end user system rss
  rss_kib=0
  for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    if ! /usr/bin/time -f '%U %S %M' -o "$out/time" "$@" >/dev/null; then
      echo "bench/run.sh: failed: $*" >&2
      cat "$out/time" >&2
      exit 1
    fi
    end=$(date +%s%N)
    read -r user system rss < "$out/time"
    walls+=("$(( (end - start) / 1000 ))")
    cpus+=("$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%d", (u + s) * 1e6 + 0.5 }')")
    if (( rss > rss_kib )); then rss_kib=$rss; fi
  done
  wall_us=$(median "${walls[@]}")
  cpu_us=$(median "${cpus[@]}")
}

# row LABEL FORMAT PROG INPUT_BYTES WALL_US CPU_US RSS_KIB [FLOOR_WALL_US FLOOR_CPU_US FLOOR_RSS_KIB]
row() {
  awk -v label="$1" -v format="$2" -v prog="$3" -v b="$4" -v w="$5" -v c="$6" -v r="$7" \
      -v fw="${8:-}" -v fc="${9:-}" -v fr="${10:-}" '
    function ratio(a, f) { return f == "" ? "" : f > 0 ? sprintf("%.2f", a / f) : "-" }
    BEGIN { line = sprintf("%-10s %-4s %-9s %7.3f %7.2f %7.1f %8.1f %7.2f %10s %9s %9s", label, format, prog, w / 1e6,
                           c / 1e6, b / w, r / 1024, r * 1024 / b, ratio(w, fw), ratio(c, fc), ratio(r, fr))
            sub(/ +$/, "", line)
            print line }'
}

echo "files in $work ($(df -P "$work" | awk 'NR == 2 { print $1 }')); runs per measurement: $runs"
for key in gen10 real10 gen100; do
  printf '%-10s %s, %s bytes\n' "${label[$key]}" "${file[$key]}" "$(stat -c %s "${file[$key]}")"
done
echo
echo "wall and CPU (user+system) time: medians; RSS: largest peak; MB/s of input by wall time"
printf '%-10s %-4s %-9s %7s %7s %7s %8s %7s %10s %9s %9s\n' \
  input fmt prog "wall s" "CPU s" "MB/s" "RSS MiB" "RSS/in" "wall/floor" "CPU/floor" "RSS/floor"
declare -A wall cpu
for key in gen10 real10 gen100; do
  input=${file[$key]}
  bytes=$(stat -c %s "$input")
  for format in json xml; do
    measure "$bin/mt940conv" "$input" "$out/out.$format" --format "$format"
    ours=("$wall_us" "$cpu_us" "$rss_kib")
    wall[$key.$format]=$wall_us cpu[$key.$format]=$cpu_us
    measure "$bin/bench/bench_floor" "$input" "$out/out.floor" "$(stat -c %s "$out/out.$format")"
    wall[$key.$format.floor]=$wall_us cpu[$key.$format.floor]=$cpu_us
    row "${label[$key]}" "$format" floor "$bytes" "$wall_us" "$cpu_us" "$rss_kib"
    row "${label[$key]}" "$format" mt940conv "$bytes" "${ours[@]}" "$wall_us" "$cpu_us" "$rss_kib"
  done
done
rm -f "$out"/out.*

echo
echo "instructions per input byte (valgrind --tool=cachegrind --cache-sim=no, one run each)"
printf '%-10s %-4s %14s %11s\n' input fmt "I refs" "per byte"
for key in gen10 real10; do
  input=${file[$key]}
  bytes=$(stat -c %s "$input")
  for format in json xml; do
    if ! valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null \
        "$bin/mt940conv" "$input" "$out/out.$format" --format "$format" >/dev/null 2>"$out/valgrind"; then
      echo "bench/run.sh: mt940conv failed under valgrind on $input ($format)" >&2
      cat "$out/valgrind" >&2
      exit 1
    fi
    refs=$(awk '/ I +refs:/ { gsub(",", "", $NF); print $NF }' "$out/valgrind")
    awk -v label="${label[$key]}" -v format="$format" -v refs="$refs" -v b="$bytes" \
      'BEGIN { printf "%-10s %-4s %14.0f %11.1f\n", label, format, refs, refs / b }'
    rm -f "$out/out.$format"
  done
done

echo
echo "linearity: time per MB at 100 MB / time per MB at 10 MB (generated inputs)"
for format in json xml; do
  line=$(printf "%-4s" "$format")
  for prog in mt940conv floor; do
    [ "$prog" = floor ] && at=.floor || at=
    line+=$(awk -v prog="$prog" -v b10="$(stat -c %s "${file[gen10]}")" -v b100="$(stat -c %s "${file[gen100]}")" \
        -v w10="${wall[gen10.$format$at]}" -v w100="${wall[gen100.$format$at]}" \
        -v c10="${cpu[gen10.$format$at]}" -v c100="${cpu[gen100.$format$at]}" '
      function ratio(a, b) { return b > 0 ? sprintf("%.2f", a / b) : "-" }
      BEGIN { printf "   %s: wall %s, CPU %s", prog, ratio(w100 / b100, w10 / b10), ratio(c100 / b100, c10 / b10) }')
  done
  echo "$line"
done
