#include "platform/prefs/log_limit.h"

#include <sqlite3.h>
#include <sys/statvfs.h>

#include <algorithm>

namespace prefs::detail {
namespace {
constexpr int kLookUpEveryPages = 32;
}  // namespace

int logPagesFor(std::uint64_t freeBytes, int pageSize) {
  if (pageSize <= 0) return kLogPagesAtLeast;
  std::uint64_t quarter = freeBytes / 4 / static_cast<std::uint64_t>(pageSize);
  return static_cast<int>(std::clamp<std::uint64_t>(quarter, kLogPagesAtLeast, kLogPagesWithRoom));
}

LogLimit::LogLimit(sqlite3* db) {
  if (const char* file = sqlite3_db_filename(db, "main")) path_ = file;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &statement, nullptr) == SQLITE_OK &&
      sqlite3_step(statement) == SQLITE_ROW)
    pageSize_ = sqlite3_column_int(statement, 0);
  sqlite3_finalize(statement);
  lookUp();
  sqlite3_wal_hook(db, &LogLimit::afterCommit, this);
}

void LogLimit::lookUp() {
  struct statvfs disk {};
  // A disk that cannot be asked keeps the limit it had.
  if (path_.empty() || statvfs(path_.c_str(), &disk) != 0) return;
  pages_ = logPagesFor(static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize, pageSize_);
}

int LogLimit::afterCommit(void* self, sqlite3* db, const char* name, int pagesInLog) {
  auto* limit = static_cast<LogLimit*>(self);
  if (pagesInLog < limit->lookedUpAt_ || pagesInLog >= limit->lookedUpAt_ + kLookUpEveryPages) {
    limit->lookUp();
    limit->lookedUpAt_ = pagesInLog;
  }
  // Passive, as SQLite's own: it never waits, and a checkpoint that cannot run now (a full disk)
  // leaves the log whole for the next one.
  if (pagesInLog >= limit->pages_)
    sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return SQLITE_OK;
}

}  // namespace prefs::detail
