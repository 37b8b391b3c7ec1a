#pragma once
// The board in one SQLite file: the default, a working board on one machine. One connection
// behind a lock (SQLite writes one transaction at a time anyway); write-ahead log with a sync on
// every commit, so an acknowledged run survives a crash of the server or of the machine. The
// runs that wait for a verifier are rows of the file too: the board's own verifier thread takes
// them, and after a crash takes again the ones it had not settled.
//
// A file from before scores were verified keeps the scores it took in players_unverified, for the
// operator: none of them was replayed, so none is ranked.

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "board_protocol.h"
#include "server/run_queue.h"
#include "server/storage.h"

struct sqlite3;

namespace board {

class SqliteStorage final : public Storage, public RunQueue {
 public:
  // Opens or creates the board file; throws StorageError when it cannot be used. The records of
  // the `keptRecords` best runs are kept to be watched.
  explicit SqliteStorage(const std::string& path, int keptRecords = board_protocol::kKeptRecords);
  ~SqliteStorage() override;
  SqliteStorage(const SqliteStorage&) = delete;
  SqliteStorage& operator=(const SqliteStorage&) = delete;

  SubmitResult submit(const Submission& submission) override;
  std::optional<RunStatus> run(std::string_view id) override;
  std::optional<std::string> record(std::string_view id) override;
  std::vector<TopEntry> top(int n) override;
  std::optional<Standing> player(std::string_view id) override;
  bool rename(std::string_view id, std::string_view name) override;
  void ping() override;

  std::optional<PendingRun> take(std::chrono::milliseconds wait) override;
  Verdict settle(const PendingRun& run, const Verdict& verdict) override;

 private:
  struct Statements;
  // With the lock held.
  std::optional<Standing> standing(std::string_view id);
  std::optional<PendingRun> nextPending();
  // Whether an accepted verdict is on the course of another player's kept run.
  bool copied(const Verdict& verdict, const std::string& player);
  void accept(const std::string& run, const std::string& player, std::int64_t score,
              std::optional<std::uint32_t> seed);

  const int keptRecords_;
  std::mutex mutex_;
  std::condition_variable pendingCame_;
  std::set<std::string, std::less<>> taken_;  // runs a verifier works on now
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> sql_;
};

}  // namespace board
