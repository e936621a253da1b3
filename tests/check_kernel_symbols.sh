#!/bin/sh
# Checks that each object of src/common/scan/isa/ defines one symbol with
# external linkage, its table of kernels (common::scan::<name>_kernels), and
# no weak one: an inline function or template instance compiled there with
# wider instructions would otherwise be one the linker might keep for the
# whole program.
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
  # Symbols with external linkage are marked by capital letters (and u, v,
  # w for the weak and unique ones); undefined ones (U) are not defined here.
  # An unoptimised build may also hold DW.ref.__gxx_personality_v0, the
  # unwinder's pointer to the C++ personality routine: data, the same in
  # every object, and no code.
  exported=$("$nm" -C --defined-only "$object" | awk '$2 ~ /^[A-Zuvw]$/ { $1 = ""; print }' | sed 's/^ //' |
    grep -v '^V DW\.ref\.__gxx_personality_v0$')
  expected="D common::scan::${name}_kernels"
  if [ "$exported" != "$expected" ] && [ "$exported" != "R common::scan::${name}_kernels" ]; then
    echo "$object defines, with external linkage:"
    echo "$exported"
    echo "(only its table, $expected, may be)"
    status=1
  fi
  IFS=';'
done
IFS=$old_ifs
[ "$checked" -ge 1 ] || { echo "no kernel objects among the library's objects"; exit 1; }
echo "$checked kernel objects checked"
exit $status
