// The floor of a conversion: reads the input file whole, with one read call,
// into memory of its size that is mapped for it and advised to use huge
// pages (as the converter reads its input), and writes exactly BYTES bytes
// from that memory to the output file in writes of 1 MiB (the converter's
// output buffer; the input over and over, the last write cut short), doing
// nothing else. bench/run.sh passes the size of the converter's output of
// the same input and format, so that both programs read and write the same
// number of bytes with the best technique either may use.
//
// Usage: bench_floor INPUT OUTPUT BYTES
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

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
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  const std::size_t mapped = (std::max<std::size_t>(size, 1) + kHugePage - 1) / kHugePage * kHugePage;
  void* const memory = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    std::perror("mmap");
    return 1;
  }
#ifdef MADV_HUGEPAGE
  ::madvise(memory, mapped, MADV_HUGEPAGE);
#endif
  char* const text = static_cast<char*>(memory);
  const ssize_t got = ::read(in, text, size);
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
    constexpr std::size_t kWrite = std::size_t{1} << 20;
    const std::size_t chunk = static_cast<std::size_t>(std::min<unsigned long long>(left, std::min(kWrite, size - at)));
    const ssize_t put = ::write(out, text + at, chunk);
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
