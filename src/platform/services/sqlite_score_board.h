#pragma once
// The local leaderboard: one SQLite file beside the preference store, keeping the submissions
// score_board.h bounds it to (the best and the last), each with its time. Each submission is one
// transaction, with the forgetting of those it pushes out, so a crash loses at most the one
// being written and never damages the others. The file is untrusted on reading: rows a
// player has edited into nonsense are skipped and reported, never believed.

#include <memory>
#include <string>

#include "platform/services/log_sink.h"
#include "platform/services/score_board.h"

namespace services {

class SqliteScoreBoard final : public ScoreBoard {
 public:
  // Opens the board at `path`, creating it if missing. On failure returns nullptr with the
  // reason in `error` and leaves the file as it was. `log` hears about skipped rows.
  static std::unique_ptr<SqliteScoreBoard> open(const std::string& path, std::string& error,
                                                LogSink log = {});
  ~SqliteScoreBoard() override;
  SqliteScoreBoard(const SqliteScoreBoard&) = delete;
  SqliteScoreBoard& operator=(const SqliteScoreBoard&) = delete;

  bool record(const Submission& submission, std::string& error) override;
  // The highest plausible score in the file.
  std::optional<std::int64_t> best() const override;
  // The readable, plausible rows, oldest first.
  std::vector<Submission> submissions() const override;

 private:
  struct Connection;
  SqliteScoreBoard(std::unique_ptr<Connection> connection, LogSink log);
  bool insert(const Submission& submission);
  bool forgetBeyondTheBounds();

  std::unique_ptr<Connection> db_;
  LogSink log_;
};

}  // namespace services
