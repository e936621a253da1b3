// A library preloaded into the program under test (LD_PRELOAD) by the
// end-to-end tests: close() of a file whose name ends in "-close-fails"
// closes it and then reports EIO, as a network file system may when it can
// only store the data at close. Every other close() is left alone.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

extern "C" int close(int fd) {
  using Close = int (*)(int);
  static const Close real_close = reinterpret_cast<Close>(dlsym(RTLD_NEXT, "close"));

  constexpr char kSuffix[] = "-close-fails";
  constexpr std::size_t kSuffixLength = sizeof kSuffix - 1;
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[PATH_MAX];
  const ssize_t length = ::readlink(link, target, sizeof target - 1);
  const bool fails = length >= static_cast<ssize_t>(kSuffixLength) &&
                     std::memcmp(target + length - kSuffixLength, kSuffix, kSuffixLength) == 0;

  const int result = real_close(fd);
  if (!fails) return result;
  errno = EIO;
  return -1;
}
