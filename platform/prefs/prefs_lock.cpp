/*
 * Guards a save with an exclusive flock on a neighbouring file: the open descriptor in fd_ is the
 * lock, and closing it gives the lock up.
 */
#include "platform/prefs/prefs_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/prefs/prefs_file.h"
#include "platform/runtime/printable.h"

namespace engine {

PrefsLock& PrefsLock::operator=(PrefsLock&& other) noexcept {
  // The old lock moves into `other` and is released only when that object lets go of it.
  std::swap(fd_, other.fd_);
  return *this;
}

PrefsLock::~PrefsLock() {
  if (fd_ >= 0) ::close(fd_);
}

std::string PrefsLock::Acquire(const std::filesystem::path& path) {
  const std::filesystem::path target = SaveTarget(path);
  std::filesystem::path lockPath = target;
  lockPath += ".lock";
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0)
    return "cannot open the lock file " + Printable(lockPath.string()) + ": " +
           std::system_category().message(errno);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // close may overwrite errno, so it is kept first.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return Printable(path.string()) + " is in use by another petcare";
    return "cannot lock " + Printable(lockPath.string()) + ": " + std::system_category().message(error);
  }
  // The earlier lock goes only once the new one is held, so a failed call keeps it.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return {};
}

}  // namespace engine
