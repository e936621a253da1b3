#!/usr/bin/env bash
# Builds the program (Release) into build/release. Usage: scripts/build.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-tools.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMT940_BUILD_TESTS=OFF >/dev/null
cmake --build build/release --target mt940conv
