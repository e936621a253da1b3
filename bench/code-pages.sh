#!/usr/bin/env bash
# The cost of reading the Polish code pages: the 10 MB file of real bank
# samples (bench/real-bank.sh) recoded to CP852, ISO-8859-2 and
# Windows-1250 (glibc's iconv; a character that a page lacks is left out),
# converted to JSON and to XML with the page named (--kodowanie PAGE) and
# with --kodowanie auto, against the same text in UTF-8 (the page's file
# recoded back) converted without the option. The mix holds letters of
# other languages, so auto refuses it as it stands; auto is measured on a
# second mix of the Polish samples alone (pl-*, whose letters every page
# has), repeated to 10 MB. For each: instructions per
# input byte (valgrind's cachegrind, `I refs` / input size), the largest
# peak resident memory of three runs (GNU time), and both as ratios to the
# UTF-8 run; the outputs of the three runs must be the same bytes.
#
# Usage: bench/code-pages.sh [mt940conv]   (default: the Release program of
# build/bench, built first). Installs valgrind and GNU time when missing.
# The inputs go to /dev/shm/mt940-bench (or BENCH_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-tools.sh valgrind time
if [ $# -gt 0 ]; then
  program=$1
else
  cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMT940_BUILD_TESTS=OFF -DMT940_BUILD_BENCH=ON >/dev/null
  cmake --build build/bench --target mt940conv >/dev/null
  program=$PWD/build/bench/mt940conv
fi

work=${BENCH_DIR:-/dev/shm/mt940-bench}
[ -d "$(dirname "$work")" ] || work=/tmp/mt940-bench
mkdir -p "$work"
out=$(mktemp -d "$work/code-pages.XXXXXX")
trap 'rm -rf "$out"' EXIT
bench/real-bank.sh 10000000 > "$out/real.utf8"
# The Polish samples in UTF-8 that convert, repeated to at least 10 MB.
: > "$out/polish.round"
for name in pl-bph-envelopes.txt pl-mbank-multiaccount-utf8.txt pl-mbank-mt940.sta pl-unknown-gt-subfields.mt940; do
  cat "tests/e2e/samples/$name" >> "$out/polish.round"
  printf '\n' >> "$out/polish.round"
done
: > "$out/polish.utf8"
while [ "$(stat -c %s "$out/polish.utf8")" -lt 10000000 ]; do cat "$out/polish.round" >> "$out/polish.utf8"; done

instructions() {  # input, then the program's arguments after it
  local input=$1
  shift
  valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null \
    "$program" "$input" "$@" >/dev/null 2>"$out/valgrind"
  awk -v s="$(stat -c %s "$input")" '/ I +refs:/ { gsub(",", "", $NF); printf "%.3f", $NF / s }' "$out/valgrind"
}

peak_kib() {  # the largest of three runs
  local best=0 kib
  for _ in 1 2 3; do
    kib=$(/usr/bin/time -f %M "$program" "$@" 2>&1 >/dev/null | tail -1)
    (( kib > best )) && best=$kib
  done
  echo "$best"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

measure() {  # mix, page, option
  local mix=$1 page=$2 option=$3 reads
  iconv -c -f UTF-8 -t "$page" "$out/$mix.utf8" > "$out/$mix.page" || true
  iconv -f "$page" -t UTF-8 "$out/$mix.page" > "$out/$mix.twin"
  reads=("$option")
  [ "$mix" = polish ] && reads=(auto)
  for format in json xml; do
    base_instr=$(instructions "$out/$mix.twin" "$out/twin.$format" --format "$format")
    base_peak=$(peak_kib "$out/$mix.twin" "$out/twin.$format" --format "$format")
    printf '%-8s %-13s %-5s %-10s %9s %9s %9.1f %9s\n' "$mix" "$page" "$format" utf-8 "$base_instr" 1 \
      "$(awk -v k="$base_peak" 'BEGIN { print k / 1024 }')" 1
    for read in "${reads[@]}"; do
      instr=$(instructions "$out/$mix.page" "$out/page.$format" --format "$format" --kodowanie "$read")
      peak=$(peak_kib "$out/$mix.page" "$out/page.$format" --format "$format" --kodowanie "$read")
      if ! cmp -s "$out/twin.$format" "$out/page.$format"; then
        echo "bench/code-pages.sh: --kodowanie $read writes other bytes than the UTF-8 twin ($mix, $page, $format)" >&2
        exit 1
      fi
      printf '%-8s %-13s %-5s %-10s %9s %9s %9.1f %9s\n' "$mix" "$page" "$format" "$read" "$instr" \
        "$(ratio "$instr" "$base_instr")" "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')" "$(ratio "$peak" "$base_peak")"
    done
  done
}

printf '%-8s %-13s %-5s %-10s %9s %9s %9s %9s\n' mix page format read instr/B ratio peak-MiB ratio
for mix in real polish; do
  measure "$mix" CP852 cp852
  measure "$mix" ISO-8859-2 iso-8859-2
  measure "$mix" WINDOWS-1250 cp1250
done
