#pragma once
// One program per save: an advisory lock on `PATH.lock` next to the save file (the save itself
// is replaced on every write, so a lock on it would not last). The lock is held while the
// PrefsLock lives and goes with the process, however it ends; the lock file stays.

#include <filesystem>
#include <string>

namespace engine {

class PrefsLock {
 public:
  PrefsLock() = default;
  PrefsLock(const PrefsLock&) = delete;
  PrefsLock& operator=(const PrefsLock&) = delete;
  PrefsLock(PrefsLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  PrefsLock& operator=(PrefsLock&& other) noexcept;
  ~PrefsLock();

  // Takes the lock of the save at `path` (its links followed) without waiting. "" on success;
  // "PATH is in use by another petcare" when another holder has it; else why the lock file could
  // not be opened.
  [[nodiscard]] std::string Acquire(const std::filesystem::path& path);
  [[nodiscard]] bool held() const noexcept { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
