// The system fixtures of system_fixtures.h: tmpfs mounts and FIFO feeding.
#include "system_fixtures.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace e2e {
namespace fs = std::filesystem;
namespace {

// Moves the test process into a mount namespace of its own, whose mounts
// stay there; "" when that worked, else why not.
std::string enter_private_namespace() {
  // unshare works on the calling thread, so the program under test sees the new mounts when it is
  // started from this thread or one created after it.
  if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno);
  // The new namespace starts as a copy whose mounts may still be shared with the outside;
  // MS_PRIVATE stops a later tmpfs mount from spreading back, and MS_REC extends that to the
  // mounts below "/".
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return std::string("make / private: ") + std::strerror(errno);
  }
  return "";
}

}  // namespace

TmpfsMount::TmpfsMount(const fs::path& folder, const std::string& options) : folder_(folder) {
  // Runs once per process: later fixtures share the one namespace, and a failure here is reported
  // again by each of them.
  static std::string namespace_error = enter_private_namespace();
  if (!namespace_error.empty()) {
    error_ = namespace_error;
    return;
  }
  if (::mount("mt940-test", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    error_ = std::string("mount tmpfs: ") + std::strerror(errno);
    return;
  }
  mounted_ = true;
}

TmpfsMount::~TmpfsMount() {
  if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

bool TmpfsMount::make_read_only() {
  if (::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0) return true;
  error_ = std::string("remount read-only: ") + std::strerror(errno);
  return false;
}

void feed_fifo(const fs::path& path, std::string bytes) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  int fd;
  while ((fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK)) < 0) {
    // ENXIO means that the FIFO has no reader yet, so the open is tried again; another error, such
    // as a missing file, ends the wait at once.
    if (errno != ENXIO || std::chrono::steady_clock::now() > deadline) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::fcntl(fd, F_SETFL, 0);  // blocking writes from here
  // write may take fewer bytes than offered, so the loop goes on from `done`.
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0) break;
    done += static_cast<std::size_t>(put);
  }
  ::close(fd);
}

UnwritableOutputs::UnwritableOutputs() : full_(::open("/dev/full", O_WRONLY | O_CLOEXEC)) {
  int pipe_ends[2];
  // A failed pipe2 leaves broken_pipe_ at its -1.
  if (::pipe2(pipe_ends, O_CLOEXEC) == 0) {
    ::close(pipe_ends[0]);  // nobody reads: writing gives a broken pipe
    broken_pipe_ = pipe_ends[1];
  }
}

UnwritableOutputs::~UnwritableOutputs() {
  if (full_ >= 0) ::close(full_);
  if (broken_pipe_ >= 0) ::close(broken_pipe_);
}

}  // namespace e2e
