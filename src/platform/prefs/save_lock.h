#pragma once
// One copy of the game at a time on a save. Two copies on one save would each write what they
// hold and the last to write would undo the other's progress, so a copy takes a lock on a file
// beside the save ("prefs.sqlite.lock") for as long as it plays. The system lets the lock go when
// the process ends, however it ends: a crash leaves nothing to clean up.
//
//   std::string error;
//   std::unique_ptr<prefs::SaveLock> lock = prefs::lockSave(path, error);
//   if (!lock) { /* another copy plays on it: error says so */ }

#include <memory>
#include <string>

namespace prefs {

class SaveLock {
 public:
  explicit SaveLock(int fd) : fd_(fd) {}
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

 private:
  // -1: none could be taken. A folder that takes no lock file takes no writes of the save either;
  // a file system without locks (some network ones) plays unguarded, as before locks.
  int fd_;
};

// The lock of the save at `savePath`, creating its folder when missing. Null, with `error` saying
// which save, when another process holds it.
std::unique_ptr<SaveLock> lockSave(const std::string& savePath, std::string& error);

}  // namespace prefs
