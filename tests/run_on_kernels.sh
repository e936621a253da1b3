#!/bin/sh
# Runs a test program with the scanning kernels that MT940_KERNELS names,
# or skips (status 77) where this CPU does not run them.
# Usage: run_on_kernels.sh <kernel_probe> <kernels> <test program> [arguments...]
probe=$1
kernels=$2
shift 2
"$probe" "$kernels" || exit 77
MT940_KERNELS=$kernels exec "$@"
