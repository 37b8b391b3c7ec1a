#pragma once
// Inside the prefs library only: how long the store's write-ahead log may grow before a
// checkpoint folds it into the file.
//
// Where the disk has room, 1000 pages (4 MB at the default page size): a record-beating flight
// commits a page a frame and each checkpoint syncs the disk twice, so a shorter log would sync
// every few frames. Never more than a quarter of the disk's free space, though (and never less
// than 16 pages), so a nearly full disk is not filled by the log itself.

#include <cstdint>
#include <string>

struct sqlite3;

namespace prefs::detail {

inline constexpr int kLogPagesWithRoom = 1000;
inline constexpr int kLogPagesAtLeast = 16;

// The log's limit in pages, on a disk with `freeBytes` free.
int logPagesFor(std::uint64_t freeBytes, int pageSize);

// Checkpoints the log of an open database in WAL mode once it holds its limit, taking the place
// of SQLite's own fixed limit. The limit follows the free space of the file's disk, looked up
// again every 32 pages. The object must outlive the database's use.
class LogLimit {
 public:
  explicit LogLimit(sqlite3* db);
  LogLimit(const LogLimit&) = delete;
  LogLimit& operator=(const LogLimit&) = delete;
  // The limit in force now, in pages.
  int pages() const { return pages_; }

 private:
  static int afterCommit(void* self, sqlite3* db, const char* name, int pagesInLog);
  void lookUp();

  std::string path_;
  int pageSize_ = 4096;
  int pages_ = kLogPagesWithRoom;
  int lookedUpAt_ = 0;
};

}  // namespace prefs::detail
