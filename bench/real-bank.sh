#!/usr/bin/env bash
# Writes a large statement file made of the real bank files in
# tests/e2e/samples/ that mt940conv converts: every file that
# expected/status.txt lists with status 0 for both JSON and XML, in the
# byte order of their names, a line feed between two files, the whole list
# over and over until the file holds at least MIN_BYTES bytes (whole rounds
# only, so that every file is there as often as every other). The same
# samples give the same bytes on every machine.
#
# Usage: bench/real-bank.sh [MIN_BYTES] > file.mt940   (default 10000000)
set -euo pipefail
min=${1:-10000000}
samples="$(cd "$(dirname "$0")/../tests/e2e/samples" && pwd)"

# status.txt lines: NAME<TAB>json: STATUS [error]<TAB>xml: STATUS [error]
mapfile -t names < <(awk -F '\t' '$2 ~ /^json: 0( |$)/ && $3 ~ /^xml: 0( |$)/ { print $1 }' \
  "$samples/expected/status.txt" | LC_ALL=C sort)
[ ${#names[@]} -gt 0 ] || { echo "real-bank.sh: no converted samples in $samples" >&2; exit 1; }

round=$(mktemp)
trap 'rm -f "$round"' EXIT
first=1
for name in "${names[@]}"; do
  [ "$first" ] || printf '\n' >> "$round"
  first=
  cat "$samples/$name" >> "$round"
done

size=$(stat -c %s "$round")
written=$size
cat "$round"
while (( written < min )); do
  printf '\n'
  cat "$round"
  written=$(( written + 1 + size ))
done
