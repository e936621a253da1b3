#!/usr/bin/env bash
# Peak memory on statement files of odd shapes, against their size: many
# empty statements (one ":20:" line each), many statements of header lines
# only, one statement of bare ":61:" lines and one of transactions whose
# :86: texts are joined, beside the generated file
# of realistic statements and the real samples repeated
# (bench/real-bank.sh). Each is converted to JSON and XML with the program
# given (default: a Release build made here), and the report gives the
# peak resident memory (GNU time's %M), its ratio to the file's size, and
# the wall time of the run.
#
# Usage: bench/shapes.sh [MEGABYTES] [PROGRAM]   (default 100)
# Files go to $BENCH_DIR, else /dev/shm, else a temporary folder.
set -euo pipefail
megabytes=${1:-100}
root="$(cd "$(dirname "$0")/.." && pwd)"
program=${2:-}
if [ -z "$program" ]; then
  cmake -S "$root" -B "$root/build/bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMT940_BUILD_TESTS=OFF -DMT940_BUILD_BENCH=ON >/dev/null
  cmake --build "$root/build/bench" --target mt940conv bench_generate >/dev/null
  program="$root/build/bench/mt940conv"
fi
generate="$root/build/bench/bench/bench_generate"
[ -x /usr/bin/time ] || { echo "shapes.sh: needs GNU time (/usr/bin/time; Debian: apt-get install time)" >&2; exit 1; }

dir=${BENCH_DIR:-}
if [ -z "$dir" ]; then
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then dir=$(mktemp -d /dev/shm/mt940-shapes.XXXXXX); else dir=$(mktemp -d); fi
  trap 'rm -rf "$dir"' EXIT
fi
bytes=$((megabytes * 1000000))

# awk writes lines until the file holds `bytes` bytes.
awk -v bytes="$bytes" 'BEGIN { for (n = 0; size < bytes; n++) { line = sprintf(":20:ST%06d\n", n % 1000000); printf "%s", line; size += length(line) } }' \
  > "$dir/empty-statements.mt940"
awk -v bytes="$bytes" 'BEGIN { for (n = 0; size < bytes; n++) {
    s = sprintf(":20:ST%06d\n:25:PL54154780151082719362172051\n:28C:1/1\n:60F:C240202PLN3468,56\n:62F:C240202PLN3468,56\n-\n", n % 1000000)
    printf "%s", s; size += length(s) } }' > "$dir/header-statements.mt940"
awk -v bytes="$bytes" 'BEGIN { s = ":20:X\n:25:PL01\n:60F:C240202PLN0,00\n"; printf "%s", s; size = length(s)
    for (; size < bytes;) { line = ":61:2402020202D1,00NTRFNONREF\n"; printf "%s", line; size += length(line) } }' \
  > "$dir/one-statement-of-lines.mt940"
# One statement whose transactions each have two :86: tags of 400 bytes,
# which the reader joins into one text of its own.
awk -v bytes="$bytes" 'BEGIN { s = ":20:X\n:25:PL01\n:60F:C240202PLN0,00\n"; printf "%s", s; size = length(s)
    for (i = 0; i < 40; i++) t = t "abcdefghij"
    for (; size < bytes;) { line = ":61:2402020202D1,00NTRFNONREF\n:86:" t "\n:86:" t "\n"; printf "%s", line; size += length(line) } }' \
  > "$dir/one-statement-of-joined-texts.mt940"
"$generate" 42 --megabytes "$megabytes" > "$dir/generated.mt940"
"$root/bench/real-bank.sh" "$bytes" > "$dir/real-samples.mt940"

printf '%-30s %-5s %10s %10s %7s %8s\n' file format MB "peak MiB" ratio "wall s"
for name in generated real-samples empty-statements header-statements one-statement-of-lines \
  one-statement-of-joined-texts; do
  input="$dir/$name.mt940"
  size=$(stat -c %s "$input")
  for format in json xml; do
    /usr/bin/time -f '%M %e' -o "$dir/time" "$program" "$input" "$dir/out.$format" --format "$format" >/dev/null
    read -r kib wall < "$dir/time"
    awk -v n="$name" -v f="$format" -v s="$size" -v k="$kib" -v w="$wall" \
      'BEGIN { printf "%-30s %-5s %10.1f %10.1f %7.2f %8.2f\n", n, f, s / 1e6, k / 1024, k * 1024 / s, w }'
    rm -f "$dir/out.$format"
  done
done
