#!/usr/bin/env bash
# The Windows program: cross-built with MinGW-w64 into build/windows/mt940conv.exe
# and tested under Wine. Installs the cross compiler and Wine when missing.
#
#   scripts/windows.sh build     builds build/windows/mt940conv.exe and the drop
#                                scripts konwertuj-do-json.cmd, konwertuj-do-xml.cmd
#                                with their copies for the code pages
#                                (konwertuj-do-xml-cp852.cmd, ...)
#   scripts/windows.sh test      builds them, and runs the end-to-end suite (the
#                                native runner of build/test) against them under Wine
#   scripts/windows.sh package   builds them, and packs them with the Polish user
#                                guide (packaging/windows/README.txt) and the
#                                example statement (examples/wyciag.mt940) into
#                                build/windows/mt940conv-windows-x86_64.zip
#
# Wine runs in its own prefix, build/wine-prefix (made on first use, about ten
# seconds; delete it at will), with one wineserver kept up for the whole run
# and stopped at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
action=${1:-test}

build_exe() {
  scripts/ensure-tools.sh g++-mingw-w64-x86-64-posix
  cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=Release --no-warn-unused-cli -DMT940_WERROR=ON \
        -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake >/dev/null
  cmake --build build/windows --target mt940conv drop_scripts
}

run_suite() {
  # wine64-preloader: without it each Wine process starts as a plain
  # program, whose heap the kernel lays anywhere up to 1 GB above the
  # loader, now and then over 0x7ffe0000, where Wine must map the shared
  # user data. That process then ends before it has started, its message
  # hidden by WINEDEBUG=-all: start.exe reports that cmd.exe "could not be
  # started", cmd that it "can't recognize" the program. The preloader
  # reserves Wine's fixed addresses before anything else is laid out.
  scripts/ensure-tools.sh wine wine64 wine64-preloader locales
  cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Release -DMT940_WERROR=ON >/dev/null
  cmake --build build/test --target e2e_tests kernel_probe

  export WINEPREFIX=$root/build/wine-prefix WINEDEBUG=-all LC_ALL=C.UTF-8
  # No Mono or Gecko: a console program needs neither, and without them the
  # prefix is made without asking to download them.
  export WINEDLLOVERRIDES="mscoree=;mshtml="
  mkdir -p "$WINEPREFIX"
  trap 'wineserver -k 2>/dev/null || true' EXIT
  wineserver -p
  # Makes the prefix on first use and starts Wine's services, so that the
  # first test does not wait for them.
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true

  # The drop scripts run in a Wine console of a Polish system (code pages
  # 852 and 1250), which needs the Polish locale of the C library: compiled
  # into build/locale, since the machine may have none.
  if [ ! -e build/locale/pl_PL.UTF-8 ]; then
    mkdir -p build/locale
    localedef -i pl_PL -f UTF-8 build/locale/pl_PL.UTF-8
  fi
  export MT940CONV_EXE=$root/build/windows/mt940conv.exe MT940CONV_RUNNER=wine MT940_POLISH_LOCPATH=$root/build/locale
  build/test/tests/e2e_tests --gtest_brief=1

  # The program chose the widest scanning kernels that the CPU runs; the
  # suite runs once more on each of the others, forced through
  # MT940_KERNELS, which Wine passes on (the drop scripts' tests, which
  # test cmd and not the scans, run once).
  local runnable
  mapfile -t runnable < <(build/test/tests/kernel_probe)
  for kernels in "${runnable[@]:0:${#runnable[@]}-1}"; do
    echo "== the Windows program on the $kernels kernels"
    MT940_KERNELS=$kernels build/test/tests/e2e_tests --gtest_brief=1 --gtest_filter=-DropScriptTest.*
  done
}

case $action in
  build)
    build_exe
    ;;
  test)
    build_exe
    run_suite
    ;;
  package)
    build_exe
    cp packaging/windows/README.txt build/windows/README.txt
    cp examples/wyciag.mt940 build/windows/wyciag.mt940
    (cd build/windows && rm -f mt940conv-windows-x86_64.zip &&
       cmake -E tar cf mt940conv-windows-x86_64.zip --format=zip \
         mt940conv.exe konwertuj-do-*.cmd README.txt wyciag.mt940)
    echo "build/windows/mt940conv-windows-x86_64.zip"
    ;;
  *)
    echo "usage: scripts/windows.sh [build|test|package]" >&2
    exit 2
    ;;
esac
