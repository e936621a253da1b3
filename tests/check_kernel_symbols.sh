#!/bin/sh
# Checks that each object of src/common/scan/isa/ defines its table of
# kernels (common::scan::<name>_kernels) and no code with external linkage:
# an inline function or template instance compiled there with wider
# instructions would otherwise be one that the linker might keep for the
# whole program. Data with external linkage (the table; the sanitizers'
# markers of globals; the unwinder's pointer to the personality routine in
# an unoptimised build) holds no instructions and may stand.
# Usage: check_kernel_symbols.sh <nm> <objects, separated by ';'>
nm=$1
status=0
checked=0
old_ifs=$IFS
IFS=';'
for object in $2; do
  case $object in
    */scan/isa/*) ;;
    *) continue ;;
  esac
  IFS=$old_ifs
  checked=$((checked + 1))
  name=$(basename "$object" | sed 's/\..*//')
  symbols=$("$nm" -C --defined-only "$object")
  # Code with external linkage: T (text), W (weak, as inline functions and
  # template instances are), i (indirect functions).
  code=$(echo "$symbols" | awk '$2 ~ /^[TWi]$/ { $1 = ""; print }')
  if [ -n "$code" ]; then
    echo "$object defines code with external linkage:"
    echo "$code"
    status=1
  fi
  if ! echo "$symbols" | grep -Eq "^[0-9a-f]+ [DR] common::scan::${name}_kernels$"; then
    echo "$object does not define its table common::scan::${name}_kernels"
    status=1
  fi
  IFS=';'
done
IFS=$old_ifs
[ "$checked" -ge 1 ] || { echo "no kernel objects among the library's objects"; exit 1; }
echo "$checked kernel objects checked"
exit $status
