// The floor of a conversion: reads the input file whole, with one read call,
// into a buffer of its size that is not zero-filled, and writes exactly
// BYTES bytes from that buffer to the output file (the buffer over and over,
// the last copy cut short), doing nothing else. bench/run.sh passes the size
// of the converter's output of the same input and format, so that both
// programs read and write the same number of bytes.
//
// Usage: bench_floor INPUT OUTPUT BYTES
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s INPUT OUTPUT BYTES\n", argv[0]);
    return 2;
  }
  char* end = nullptr;
  errno = 0;
  const unsigned long long wanted = std::strtoull(argv[3], &end, 10);
  if (errno != 0 || end == argv[3] || *end != '\0') {
    std::fprintf(stderr, "bench_floor: BYTES must be a number: %s\n", argv[3]);
    return 2;
  }

  const int in = ::open(argv[1], O_RDONLY);
  struct stat info {};
  if (in < 0 || ::fstat(in, &info) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  const auto text = std::make_unique_for_overwrite<char[]>(size);
  const ssize_t got = ::read(in, text.get(), size);
  ::close(in);
  if (got < 0 || static_cast<std::size_t>(got) != size) {
    std::fprintf(stderr, "bench_floor: %s not read whole with one call\n", argv[1]);
    return 1;
  }
  if (size == 0 && wanted > 0) {
    std::fprintf(stderr, "bench_floor: %s is empty\n", argv[1]);
    return 1;
  }

  const int out = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) {
    std::perror(argv[2]);
    return 1;
  }
  unsigned long long left = wanted;
  std::size_t at = 0;  // where in the buffer the next write starts
  while (left > 0) {
    const std::size_t chunk = static_cast<std::size_t>(std::min<unsigned long long>(left, size - at));
    const ssize_t put = ::write(out, text.get() + at, chunk);
    if (put < 0) {
      if (errno == EINTR) continue;
      std::perror(argv[2]);
      return 1;
    }
    left -= static_cast<unsigned long long>(put);
    at += static_cast<std::size_t>(put);
    if (at == size) at = 0;
  }
  if (::close(out) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}
