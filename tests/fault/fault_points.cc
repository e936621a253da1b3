// The failure points of the fault-injection build of the program
// (mt940conv_faults), for the end-to-end loops that fail each point in turn.
// The program itself has no such switch: this file is linked only into that
// build, which replaces the global operator new and, through the linker's
// --wrap, the large-block allocations and the output file's writes and
// close.
//
// Environment of a run:
//   MT940_FAIL_ALLOCATION=N  the Nth allocation (operator new, a large block
//                            or its growth) throws std::bad_alloc; the
//                            others succeed
//   MT940_FAIL_WRITE=N       the Nth write of a file or the close of an
//                            output file (counted together, in order) fails
//   MT940_FAIL_WRITE_ERROR   its error: ENOSPC (default), EFBIG or EIO
//   MT940_FAULT_COUNTS=path  receives, when the run ends, how many
//                            allocations and writes it reached:
//                            "allocations 57\nwrites 2\n"
// Counting starts when main() does, so the start-up of the C++ library is
// never failed.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>

#include "fault_points.h"

namespace {

struct Counter {
  std::atomic<std::uint64_t> reached{0};
  std::uint64_t fail_at = 0;  // 0: never

  // Counts a point and tells whether it fails.
  bool fails() {
    if (!armed.load(std::memory_order_relaxed)) return false;
    return reached.fetch_add(1, std::memory_order_relaxed) + 1 == fail_at;
  }
  static inline std::atomic<bool> armed{false};
};

Counter allocations;
Counter writes;
int write_error = ENOSPC;
const char* counts_path = nullptr;

std::uint64_t number_from(const char* name) {
  const char* text = std::getenv(name);
  return text == nullptr ? 0 : std::strtoull(text, nullptr, 10);
}

void write_counts() {
  Counter::armed = false;
  if (counts_path == nullptr) return;
  char text[96];
  const int size = std::snprintf(text, sizeof text, "allocations %llu\nwrites %llu\n",
                                 static_cast<unsigned long long>(allocations.reached.load()),
                                 static_cast<unsigned long long>(writes.reached.load()));
  const int file = ::open(counts_path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) return;
  if (::write(file, text, static_cast<std::size_t>(size)) != size) std::abort();
  ::close(file);
}

void* allocate(std::size_t size) {
  if (allocations.fails()) throw std::bad_alloc();
  if (void* block = std::malloc(size > 0 ? size : 1)) return block;
  throw std::bad_alloc();
}

void* allocate_aligned(std::size_t size, std::align_val_t alignment) {
  if (allocations.fails()) throw std::bad_alloc();
  const auto align = static_cast<std::size_t>(alignment);
  if (void* block = std::aligned_alloc(align, (size + align - 1) / align * align)) return block;
  throw std::bad_alloc();
}

}  // namespace

namespace fault_points {

void start() {
  allocations.fail_at = number_from("MT940_FAIL_ALLOCATION");
  writes.fail_at = number_from("MT940_FAIL_WRITE");
  if (const char* error = std::getenv("MT940_FAIL_WRITE_ERROR")) {
    if (std::strcmp(error, "EFBIG") == 0) write_error = EFBIG;
    if (std::strcmp(error, "EIO") == 0) write_error = EIO;
  }
  counts_path = std::getenv("MT940_FAULT_COUNTS");
  Counter::armed = true;
}

void stop() { write_counts(); }

}  // namespace fault_points

// The program's allocations: every operator new, and the large blocks of
// common/memory/large_memory.h, through the linker's --wrap.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocate_aligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocate_aligned(size, alignment); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }

// The mangled names of common::allocate_large, common::grow_large,
// common::native::write_all and common::native::close_file.
extern "C" {
void* __real__ZN6common14allocate_largeEm(std::size_t bytes);
void* __real__ZN6common10grow_largeEPvmm(void* block, std::size_t old_bytes, std::size_t new_bytes);
std::error_code __real__ZN6common6native9write_allElPKcm(std::intptr_t file, const char* data, std::size_t size);
std::error_code __real__ZN6common6native10close_fileEl(std::intptr_t file);

void* __wrap__ZN6common14allocate_largeEm(std::size_t bytes) {
  if (allocations.fails()) throw std::bad_alloc();
  return __real__ZN6common14allocate_largeEm(bytes);
}

void* __wrap__ZN6common10grow_largeEPvmm(void* block, std::size_t old_bytes, std::size_t new_bytes) {
  if (allocations.fails()) throw std::bad_alloc();
  return __real__ZN6common10grow_largeEPvmm(block, old_bytes, new_bytes);
}

// Only files count: standard output and error are the console's.
std::error_code __wrap__ZN6common6native9write_allElPKcm(std::intptr_t file, const char* data, std::size_t size) {
  if (file > STDERR_FILENO && writes.fails()) return {write_error, std::system_category()};
  return __real__ZN6common6native9write_allElPKcm(file, data, size);
}

// An output file's close is its last write (a network file system may
// report there that the data could not be stored); the input's close is
// not checked by the program and is not counted.
std::error_code __wrap__ZN6common6native10close_fileEl(std::intptr_t file) {
  const int mode = ::fcntl(static_cast<int>(file), F_GETFL);
  const bool output = mode >= 0 && (mode & O_ACCMODE) != O_RDONLY;
  const std::error_code closed = __real__ZN6common6native10close_fileEl(file);
  if (output && writes.fails()) return {write_error, std::system_category()};
  return closed;
}
}
