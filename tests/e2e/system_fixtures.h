// System fixtures for the end-to-end tests that need more of the machine
// than files: a small tmpfs mounted on a folder (a full or read-only file
// system), a FIFO fed from a thread while the program reads it, and
// descriptors that take no text. POSIX only; mounting needs root.
#pragma once

#include <filesystem>
#include <string>

namespace e2e {

// A tmpfs mounted for the tests, in a mount namespace of the test
// process's own, so that nothing outside sees it and it vanishes with the
// process; the program under test inherits the namespace. Needs root
// (CAP_SYS_ADMIN). The destructor unmounts it.
class TmpfsMount {
 public:
  // Mounts a tmpfs with `options` ("size=64k") on `folder`; ok() tells
  // whether it worked, error() why not.
  TmpfsMount(const std::filesystem::path& folder, const std::string& options);
  ~TmpfsMount();
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  bool ok() const { return mounted_; }
  const std::string& error() const { return error_; }

  // Makes the mounted tmpfs read-only.
  bool make_read_only();

 private:
  std::filesystem::path folder_;
  bool mounted_ = false;
  std::string error_;
};

// Writes `bytes` into the FIFO at `path` once a reader opens it; gives up
// after a minute so that a program that never opens it cannot hang the test.
// Meant to run on a thread of its own.
void feed_fifo(const std::filesystem::path& path, std::string bytes);

// Descriptors for a standard output that takes no text: /dev/full, where a
// write fails with a full disk, and a pipe that nobody reads, where it fails
// with a broken pipe. -1 where one could not be made.
class UnwritableOutputs {
 public:
  UnwritableOutputs();
  ~UnwritableOutputs();
  UnwritableOutputs(const UnwritableOutputs&) = delete;
  UnwritableOutputs& operator=(const UnwritableOutputs&) = delete;

  int full() const { return full_; }
  int broken_pipe() const { return broken_pipe_; }

 private:
  int full_ = -1;
  int broken_pipe_ = -1;
};

}  // namespace e2e
