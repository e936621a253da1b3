#!/bin/sh
# Converts the generated 10 MB statement file and the 10 MB file of real
# bank samples (bench/real-bank.sh) to JSON and to XML with each scanning
# kernel implementation that this CPU runs, forced through MT940_KERNELS,
# and fails unless every implementation writes the same bytes, the same
# messages and the same status as the plain C++ one.
#
# A UTF-8 file is decoded while it is read, in pieces of 2 MiB: a file
# with a CR LF cut by the end of the first piece, and the real-bank file,
# must give each implementation the same document as when the file is read
# whole before it is decoded (as `--kodowanie auto` reads it).
# Usage: compare_kernels_on_large_files.sh <kernel_probe> <mt940conv> <bench_generate> <work folder>
set -eu
probe=$1
program=$2
generator=$3
work=$4
root=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$work"
mkdir -p "$work"
"$generator" 42 --megabytes 10 > "$work/generated.mt940"
"$root/bench/real-bank.sh" 10000000 > "$work/real-bank.mt940"

failed=0
for input in generated real-bank; do
  for format in json xml; do
    compared=""
    for kernels in $("$probe"); do
      out="$work/$input.$kernels.$format"
      status=0
      MT940_KERNELS=$kernels "$program" "$work/$input.mt940" "$out" --format "$format" \
        > "$out.stdout" 2> "$out.stderr" || status=$?
      echo "$status" > "$out.status"
      # The success line names the output file, which differs by name only.
      sed "s|$out|OUTPUT|" "$out.stdout" > "$out.said"
      if [ "$kernels" = portable ]; then
        [ -s "$out" ] || { echo "$input, $format: portable wrote no output (status $status)"; failed=1; }
      else
        first="$work/$input.portable.$format"
        for part in "" .said .stderr .status; do
          if ! cmp -s "$first$part" "$out$part"; then
            echo "$input, $format: $kernels differs from portable (${part:-output})"
            failed=1
          fi
        done
      fi
      compared="$compared $kernels"
    done
    echo "$input, $format:$compared"
  done
done
# A statement whose account number runs over 600000 lines that end in
# CR LF (the number is kept as it stands, line feeds and all), one of
# whose CRs is the last byte of the first piece: a CR LF cut there and
# read as two line ends, or lost, changes the document.
piece=2097152
{
  printf ':20:ABC\r\n:25:'
  awk 'BEGIN { for (i = 0; i < 600000; i++) printf "ab\r\n" }'
  printf ':60F:C240101PLN0,00\r\n:62F:C240101PLN0,00\r\n'
} > "$work/crlf.mt940"
[ "$(tail -c +$piece "$work/crlf.mt940" | head -c 2 | od -An -tx1 | tr -d ' ')" = 0d0a ] ||
  { echo "crlf: no CR LF across the end of the first piece"; failed=1; }
for input in crlf real-bank; do
  alike=""
  for kernels in $("$probe"); do
    for format in json xml; do
      MT940_KERNELS=$kernels "$program" "$work/$input.mt940" "$work/streamed.$format" --format "$format" > /dev/null
      MT940_KERNELS=$kernels "$program" "$work/$input.mt940" "$work/whole.$format" --format "$format" \
        --kodowanie auto > /dev/null
      if ! cmp -s "$work/streamed.$format" "$work/whole.$format"; then
        echo "$input, $format, $kernels: decoded while read differs from decoded whole"
        failed=1
      else
        alike="$alike $kernels/$format"
      fi
    done
  done
  echo "$input, decoded while read as decoded whole:$alike"
done
[ "$failed" -eq 0 ] && rm -rf "$work"
exit "$failed"
