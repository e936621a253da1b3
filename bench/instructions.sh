#!/usr/bin/env bash
# Instructions per input byte (valgrind's cachegrind, `I refs` divided by
# the input's size; the same on every machine for the same program and
# input) of one or more mt940conv programs, on the three inputs of
# bench/run.sh: the generated files of 10 MB and 100 MB and the 10 MB file
# of real bank samples, to JSON and to XML. With more than one program it
# also checks that every program writes the same bytes as the first, and
# prints each program's figures against the first's.
#
# Usage: bench/instructions.sh [mt940conv...]
#   (default: the Release program of build/bench, built first)
# Installs valgrind when missing. The inputs go to /dev/shm/mt940-bench (or
# BENCH_DIR), where bench/run.sh keeps them too.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-tools.sh valgrind
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMT940_BUILD_TESTS=OFF -DMT940_BUILD_BENCH=ON >/dev/null
cmake --build build/bench --target mt940conv bench_generate >/dev/null
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=("$PWD/build/bench/mt940conv")

work=${BENCH_DIR:-/dev/shm/mt940-bench}
[ -d "$(dirname "$work")" ] || work=/tmp/mt940-bench
mkdir -p "$work"
out=$(mktemp -d "$work/instructions.XXXXXX")
trap 'rm -rf "$out"' EXIT
for size in 10 100; do
  if ! [ -s "$work/$size.mt940" ] || [ build/bench/bench/bench_generate -nt "$work/$size.mt940" ]; then
    build/bench/bench/bench_generate 42 --megabytes "$size" > "$out/input"
    mv "$out/input" "$work/$size.mt940"
  fi
done
bench/real-bank.sh 10000000 > "$out/input"
mv "$out/input" "$work/real-10.mt940"

printf '%-28s' "program"
for input in 10 real-10 100; do for format in json xml; do printf ' %13s' "$input $format"; done; done
echo
first_figures=()
for p in "${!programs[@]}"; do
  program=${programs[$p]}
  printf '%-28s' "$(basename "$(dirname "$program")")/$(basename "$program")"
  column=0
  for input in 10 real-10 100; do
    for format in json xml; do
      valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null \
        "$program" "$work/$input.mt940" "$out/$p.$input.$format" --format "$format" >/dev/null 2>"$out/valgrind"
      refs=$(awk '/ I +refs:/ { gsub(",", "", $NF); print $NF }' "$out/valgrind")
      figure=$(awk -v r="$refs" -v s="$(stat -c %s "$work/$input.mt940")" 'BEGIN { printf "%.3f", r / s }')
      if [ "$p" -eq 0 ]; then
        first_figures[$column]=$figure
        printf ' %13s' "$figure"
      else
        if ! cmp -s "$out/0.$input.$format" "$out/$p.$input.$format"; then
          echo; echo "bench/instructions.sh: $program writes other bytes than ${programs[0]} ($input, $format)" >&2
          exit 1
        fi
        printf ' %13s' "$figure $(awk -v a="$figure" -v b="${first_figures[$column]}" 'BEGIN { printf "%+.1f%%", (a / b - 1) * 100 }')"
      fi
      [ "$p" -eq 0 ] || rm -f "$out/$p.$input.$format"
      column=$((column + 1))
    done
  done
  echo
done
