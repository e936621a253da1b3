#!/bin/sh
# Converts the generated 10 MB statement file and the 10 MB file of real
# bank samples (bench/real-bank.sh) to JSON and to XML with each scanning
# kernel implementation that this CPU runs, forced through MT940_KERNELS,
# and fails unless every implementation writes the same bytes, the same
# messages and the same status as the plain C++ one.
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
[ "$failed" -eq 0 ] && rm -rf "$work"
exit "$failed"
