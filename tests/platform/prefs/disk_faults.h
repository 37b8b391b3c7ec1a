#pragma once
// The two ways a disk refuses saved progress, made on purpose in a test: a full disk (a file-size
// limit, under which no write reaches any file) and a read-only store file.

#include <signal.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace prefs_test {

// Lowers the largest file size this process may write, as a full disk would, and restores it.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    savedSignal_ = signal(SIGXFSZ, SIG_IGN);  // the write should fail, not kill the process
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, savedSignal_);
  }

 private:
  rlimit saved_{};
  sighandler_t savedSignal_;
};

// A disk with no room at all: every write past the first byte of any file fails.
inline constexpr rlim_t kNoRoom = 1;

// Takes the write bits off a file, as a player's chmod 444 would, while the guard lives; with
// `folderToo`, off its folder as well, so nothing can be made beside it either. Root writes to
// such a file anyway, so a test run as root checks files with the rights of "nobody" (the
// folder opened to everyone, or only to read, so the store can still keep its lock files beside
// the file unless the folder is read-only too).
class ReadOnlyFile {
 public:
  ReadOnlyFile(const std::string& folder, const std::string& file, bool folderToo = false)
      : folder_(folder), file_(file), folderToo_(folderToo) {
    chmod(file_.c_str(), 0444);
    if (folderToo_) chmod(folder_.c_str(), 0555);
    if (geteuid() != 0) return;
    if (!folderToo_) chmod(folder.c_str(), 0777);
    setfsgid(kNobody);
    setfsuid(kNobody);
    asNobody_ = setfsuid(static_cast<uid_t>(-1)) == kNobody;  // a query: the call fails silently
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  ~ReadOnlyFile() {
    if (geteuid() == 0) {
      setfsuid(0);
      setfsgid(0);
    }
    chmod(file_.c_str(), 0644);
    if (folderToo_) chmod(folder_.c_str(), 0755);
  }

  // False when the file could not be made read-only for this process (root without the right
  // to change its file rights): the test has nothing to check.
  bool works() const { return geteuid() != 0 || asNobody_; }

 private:
  static constexpr uid_t kNobody = 65534;
  std::string folder_;
  std::string file_;
  bool folderToo_;
  bool asNobody_ = false;
};

// The two ways a save can be read but not written, for as long as the guard lives (or until
// lift()): the disk full, or the file and its folder read-only.
enum class Unwritable { FullDisk, ReadOnlyFolder };
inline const char* nameOf(Unwritable why) {
  return why == Unwritable::FullDisk ? "full disk" : "read-only file in a read-only folder";
}

class UnwritableSave {
 public:
  UnwritableSave(Unwritable why, const std::string& folder, const std::string& file) {
    if (why == Unwritable::FullDisk) full_.emplace(kNoRoom);
    if (why == Unwritable::ReadOnlyFolder) readOnly_.emplace(folder, file, true);
  }
  // False when this process cannot be kept from writing the file (see ReadOnlyFile).
  bool works() const { return !readOnly_ || readOnly_->works(); }
  // The save can be written again.
  void lift() {
    full_.reset();
    readOnly_.reset();
  }

 private:
  std::optional<FileSizeLimit> full_;
  std::optional<ReadOnlyFile> readOnly_;
};

}  // namespace prefs_test
