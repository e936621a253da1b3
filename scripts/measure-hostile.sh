#!/usr/bin/env bash
# Measures time and peak memory of the Release program on the largest inputs
# of the hostile-input catalogue (tests/e2e/hostile_*_test.cc), at their
# full size and at a multiple of it (2x for the million transactions, 10x for
# the others). The last column is the growth of the time divided by the
# growth of the size: about 1 when the time is linear, clearly above 1 when it
# is not (small times are noisy). Prints one table; changes nothing in the repo.
# Usage: scripts/measure-hostile.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-tools.sh time
scripts/build.sh >/dev/null
program=$PWD/build/release/mt940conv

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

head_tags=$':20:WYCIAG/1\n:25:PL00111122223333444455556666\n:60F:C240315PLN1000,00\n'
tail_tag=$':62F:C240315PLN1000,00\n'
one_transaction=$':61:240315C1,00NTRFREF\n:86:020 tyt: Zapłata\n'

# make <kind> <scale>: writes input.mt940 for one catalogue entry.
make_input() {
  local kind=$1 n=$2
  {
    case $kind in
      transactions)  # n transactions of one statement
        printf '%s' "$head_tags"
        seq 1 "$n" | awk '{printf ":61:2403150315C%d,50NTRFREF%d//B%d\n:86:020 tyt: Przelew %d; dla: Firma %d\n", $1, $1, $1, $1, $1}'
        printf '%s' "$tail_tag" ;;
      empty-lines)  # n empty lines, half before the statement, half inside it
        head -c $((n / 2)) /dev/zero | tr '\0' '\n'
        printf '%s%s' "$head_tags" "$one_transaction"
        head -c $((n / 2)) /dev/zero | tr '\0' '\n'
        printf '%s' "$tail_tag" ;;
      long-line)  # a title of n bytes on one line
        printf '%s:61:240315C1,00NTRFREF\n:86:020 tyt: ' "$head_tags"
        head -c "$n" /dev/zero | tr '\0' 'x'
        printf '\n%s' "$tail_tag" ;;
      continuation-lines)  # one :86: text of n lines
        printf '%s:61:240315C1,00NTRFREF\n:86:020 tyt: początek\n' "$head_tags"
        seq 1 "$n" | awk '{printf "  wiersz\t%d \n", $1}'
        printf '%s' "$tail_tag" ;;
      separators)  # n separators, a statement, n separators
        awk -v n="$n" 'BEGIN { for (i = 0; i < n; i++) print "-\n_" }'
        printf '%s%s%s' "$head_tags" "$one_transaction" "$tail_tag"
        awk -v n="$n" 'BEGIN { for (i = 0; i < n; i++) print "-\n_" }' ;;
      statements)  # n statements, each after its separator
        seq 1 "$n" | awk '{printf ":20:S%d\n-\n_\n", $1}' ;;
    esac
  } >input.mt940
}

printf '%-28s %9s %6s %9s %9s %8s\n' input "size MB" format seconds "peak MB" growth
for entry in transactions:1000000:2 empty-lines:10000000:10 long-line:1000000:10 continuation-lines:100000:10 \
             separators:1000000:10 statements:100000:10; do
  IFS=: read -r kind full multiple <<<"$entry"
  declare -A first_seconds=()
  for n in "$full" $((full * multiple)); do
    make_input "$kind" "$n"
    size=$(stat -c %s input.mt940)
    for format in json xml; do
      start=$(date +%s%N)
      /usr/bin/time -f '%M' -o memory.txt "$program" input.mt940 "output.$format" --format "$format" >/dev/null
      end=$(date +%s%N)
      secs=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')
      growth=""
      if [ "$n" != "$full" ]; then
        growth=$(awk -v a="$secs" -v b="${first_seconds[$format]}" -v m="$multiple" \
          'BEGIN { if (b > 0) printf "%.2f", a / b / m; else print "-" }')
      else
        first_seconds[$format]=$secs
      fi
      printf '%-28s %9.1f %6s %9s %9d %8s\n' "$kind x$n" "$(awk -v s="$size" 'BEGIN { print s / 1e6 }')" \
        "$format" "$secs" $(($(cat memory.txt) / 1024)) "$growth"
      rm -f "output.$format"
    done
  done
  unset first_seconds
done
