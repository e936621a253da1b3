# Cross build of the Windows program with MinGW-w64 (Debian's
# g++-mingw-w64-x86-64-posix): one self-contained mt940conv.exe with the C++
# runtime and the threads library linked in statically, so there are no DLLs
# to ship (it needs only KERNEL32, SHELL32 and msvcrt, which every Windows
# has). scripts/windows.sh builds it into build/windows:
#
#   cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
#         -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# The tests are built natively and run the .exe under Wine (tests/e2e), so
# this build leaves them out: GoogleTest is no Windows library here.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# The release program carries no symbol table (about half its size).
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT "-s")

set(MT940_BUILD_TESTS OFF CACHE BOOL "Build the unit and end-to-end tests")
