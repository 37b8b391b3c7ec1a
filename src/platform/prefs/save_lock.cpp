/*
 * Guards a save with a non-blocking exclusive flock on a file beside it; the returned object owns
 * the descriptor, and destroying it closes that and leaves the file.
 */
#include "platform/prefs/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace prefs {

SaveLock::~SaveLock() {
  if (fd_ >= 0) close(fd_);
}

std::unique_ptr<SaveLock> lockSave(const std::string& savePath, std::string& error) {
  // A folder that cannot be made shows up as the failed open below.
  std::error_code ignored;
  std::filesystem::path parent = std::filesystem::path(savePath).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
  const std::string lockPath = savePath + ".lock";
  // Without O_CLOEXEC, a program started from this process could inherit the descriptor and keep
  // the lock held after the game exits.
  int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return std::make_unique<SaveLock>(-1);
  int taken;
  do {
    taken = flock(fd, LOCK_EX | LOCK_NB);
  } while (taken != 0 && errno == EINTR);
  if (taken != 0 && errno == EWOULDBLOCK) {
    close(fd);
    error = "Skyfling is already running on the save " + savePath +
            "; close that copy first, or play another save with --prefs PATH";
    return nullptr;
  }
  // A file system that takes no locks (some network ones) plays as before, unguarded.
  if (taken != 0) {
    close(fd);
    fd = -1;
  }
  return std::make_unique<SaveLock>(fd);
}

}  // namespace prefs
