#pragma once
// The board in one SQLite file: the default, a working board on one machine. One connection
// behind a lock (SQLite writes one transaction at a time anyway); write-ahead log with a sync on
// every commit, so an acknowledged score survives a crash of the server or of the machine.

#include <memory>
#include <mutex>
#include <string>

#include "server/storage.h"

struct sqlite3;

namespace board {

class SqliteStorage final : public Storage {
 public:
  // Opens or creates the board file; throws StorageError when it cannot be used.
  explicit SqliteStorage(const std::string& path);
  ~SqliteStorage() override;
  SqliteStorage(const SqliteStorage&) = delete;
  SqliteStorage& operator=(const SqliteStorage&) = delete;

  SubmitResult submit(const Submission& submission) override;
  std::vector<TopEntry> top(int n) override;
  std::optional<Standing> player(std::string_view id) override;
  bool rename(std::string_view id, std::string_view name) override;
  void ping() override;

 private:
  struct Statements;
  std::optional<Standing> standing(std::string_view id);  // with the lock held

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> sql_;
};

}  // namespace board
