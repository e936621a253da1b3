// System fixtures for the end-to-end tests that need more of the machine
// than files: a small tmpfs mounted on a folder (a full or read-only file
// system), and a FIFO fed from a thread while the program reads it. POSIX
// only; mounting needs root.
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

}  // namespace e2e
