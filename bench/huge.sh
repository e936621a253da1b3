#!/usr/bin/env bash
# Converts a generated statement file of more than 4 GiB (4.4 GB by default)
# and checks the result: the statement count of the success line against
# the ":20:" lines of the input, and the first and the last record against
# the conversion of that statement alone. Prints the time and peak memory
# of the run. The files (the input, and an output of about 1.6 times its
# size) go to a folder on disk: HUGE_DIR, or build/huge.
#
# Usage: bench/huge.sh [megabytes] [json|xml]
set -euo pipefail
cd "$(dirname "$0")/.."
megabytes=${1:-4400}
format=${2:-json}
work=${HUGE_DIR:-$PWD/build/huge}

scripts/ensure-tools.sh time
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMT940_BUILD_TESTS=OFF -DMT940_BUILD_BENCH=ON >/dev/null
cmake --build build/bench --target mt940conv bench_generate >/dev/null
bin=$PWD/build/bench
mkdir -p "$work"
input=$work/huge.mt940
output=$work/huge.$format
if [ ! -s "$input" ] || [ "$(stat -c %s "$input")" -lt $((megabytes * 1000000)) ]; then
  "$bin/bench/bench_generate" 42 --megabytes "$megabytes" > "$input.part"
  mv "$input.part" "$input"
fi
echo "input: $input, $(stat -c %s "$input") bytes"

/usr/bin/time -f "%e s wall, %U s user, %S s system, peak memory %M KiB" \
  "$bin/mt940conv" "$input" "$output" --format "$format" > "$work/lines" 2> "$work/time"
cat "$work/lines" "$work/time"
echo "output: $output, $(stat -c %s "$output") bytes"

statements=$(grep -c '^:20:' "$input")
grep -qx "Przetworzono $statements wyciąg(ów)." "$work/lines" ||
  { echo "FAIL: the success line does not count the $statements statements of the input" >&2; exit 1; }

# The first and the last statement alone, converted on their own.
second=$(grep -n -m 2 '^:20:' "$input" | tail -n 1 | cut -d: -f1)
head -n $((second - 1)) "$input" > "$work/first.mt940"
last=$(grep -n '^:20:' "$input" | tail -n 1 | cut -d: -f1)
tail -n +"$last" "$input" > "$work/last.mt940"
"$bin/mt940conv" "$work/first.mt940" "$work/first.$format" --format "$format" > /dev/null
"$bin/mt940conv" "$work/last.mt940" "$work/last.$format" --format "$format" > /dev/null

# A document of one statement is the opening, the record and the closing
# of the whole document: JSON "[" ... "\n]", XML the declaration line and
# "<Statements>" ... "</Statements>\n".
if [ "$format" = json ]; then opening=1; closing=2; else opening=$(( $(head -n 2 "$work/first.xml" | wc -c) )); closing=14; fi
record() { local file=$1; local size; size=$(stat -c %s "$file"); head -c $((size - closing)) "$file" | tail -c +$((opening + 1)); }
record "$work/first.$format" > "$work/first.record"
record "$work/last.$format" > "$work/last.record"
cmp -s "$work/first.record" <(head -c $(( $(stat -c %s "$work/first.record") + opening )) "$output" | tail -c +$((opening + 1))) ||
  { echo "FAIL: the first record differs" >&2; exit 1; }
cmp -s "$work/last.record" <(tail -c $(( $(stat -c %s "$work/last.record") + closing )) "$output" | head -c "$(stat -c %s "$work/last.record")") ||
  { echo "FAIL: the last record differs" >&2; exit 1; }
echo "statements: $statements; the first and the last record are those of their statements converted alone"
rm -f "$output" "$work"/first.* "$work"/last.* "$work/lines" "$work/time"
