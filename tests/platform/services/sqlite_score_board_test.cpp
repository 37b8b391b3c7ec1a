#include "platform/services/sqlite_score_board.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "../prefs/temp_folder.h"
#include "support/killed_writer.h"

namespace services {
namespace {

namespace fs = std::filesystem;

class SqliteScoreBoardTest : public testing::Test {
 protected:

  // The log callback captures the fixture, so a board must not outlive it. A failed open records
  // the error but still returns null, because EXPECT does not stop the test.
  std::unique_ptr<SqliteScoreBoard> open() {
    std::string error;
    auto board = SqliteScoreBoard::open(
        path.string(), error, [this](std::string_view line) { lines.emplace_back(line); });
    EXPECT_TRUE(board) << error;
    return board;
  }

  // Writes rows the way a player editing the file might, bypassing the board.
  void tamper(const char* sql) {
    sqlite3* db = nullptr;
    // sqlite3_open creates a missing file, so this also works before a board has existed. A
    // failing ASSERT leaves only this helper, not the calling test.
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  // What SQLite's integrity check says of the file: "ok" when it is whole.
  std::string integrity() {
    sqlite3* db = nullptr;
    std::string said;
    if (sqlite3_open(path.string().c_str(), &db) == SQLITE_OK)
      sqlite3_exec(db, "PRAGMA integrity_check", [](void* out, int, char** row, char**) {
        *static_cast<std::string*>(out) += row[0] ? row[0] : "";
        return 0;
      }, &said, nullptr);
    sqlite3_close(db);
    return said;
  }

  // A folder of this run's own, so that two runs of the tests at once never share a file.
  prefs_test::TempFolder folder;
  // Built from folder, which must therefore stay declared before it.
  fs::path path = folder.root() / "scores.db";
  std::vector<std::string> lines;
  const DateTime noon = *DateTime::fromParts(2026, 7, 1, 12, 0, 0, 1234567, -300);

  // A long session's runs, a minute apart: scores all different (for fewer than 1,000 runs), mixed.
  static int scoreOf(int run) { return (run * 7919) % 1000; }
  Submission submissionOf(int run) const { return {scoreOf(run), noon + TimeSpan::fromSeconds(60.0 * run)}; }
  // What a board keeps of the first `runs` runs: those among the best kKeptBest or the last
  // kKeptLast, oldest first.
  std::vector<Submission> keptAfter(int runs) const {
    std::vector<int> ranked;
    for (int run = 0; run < runs; ++run) ranked.push_back(scoreOf(run));
    std::sort(ranked.rbegin(), ranked.rend());
    const int lowestBest = ranked.size() < kKeptBest ? 0 : ranked[kKeptBest - 1];
    std::vector<Submission> kept;
    for (int run = 0; run < runs; ++run)
      if (scoreOf(run) >= lowestBest || run >= runs - static_cast<int>(kKeptLast)) kept.push_back(submissionOf(run));
    return kept;
  }
};

TEST_F(SqliteScoreBoardTest, SubmissionsSurviveReopening) {
  {
    auto board = open();
    ASSERT_TRUE(board);
    // An empty board has no best score at all, rather than a best of zero.
    EXPECT_EQ(board->best(), std::nullopt);
    std::string error;
    ASSERT_TRUE(board->record({120, noon}, error));
    ASSERT_TRUE(board->record({4500, noon + TimeSpan::fromHours(2)}, error));
    ASSERT_TRUE(board->record({80, noon + TimeSpan::fromHours(3)}, error));
  }
  auto board = open();
  ASSERT_TRUE(board);
  // The best is the middle row, so returning the first or the last submission would fail.
  EXPECT_EQ(board->best(), 4500);
  const auto rows = board->submissions();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (Submission{120, noon}));
  EXPECT_EQ(rows[1], (Submission{4500, noon + TimeSpan::fromHours(2)}));
  EXPECT_EQ(rows[2].score, 80);
  EXPECT_TRUE(lines.empty());
}

TEST_F(SqliteScoreBoardTest, EditedRowsAreSkippedNotBelieved) {
  {
    auto board = open();
    std::string error;
    ASSERT_TRUE(board->record({300, noon}, error));
  }
  // Six bad rows: a text score, a negative one, one beyond 32 bits, a fraction, an unreadable time
  // and a blob for a time.
  tamper(
      "INSERT INTO scores (score, submitted_at) VALUES"
      " ('lots', '2026-07-01T12:00:00.0000000+00:00'),"
      " (-5, '2026-07-01T12:00:00.0000000+00:00'),"
      " (99999999999, '2026-07-01T12:00:00.0000000+00:00'),"
      " (7.5, '2026-07-01T12:00:00.0000000+00:00'),"
      " (50, 'yesterday'),"
      " (60, X'00ff')");
  auto board = open();
  ASSERT_TRUE(board);
  // The oversized score would win if skipped rows still counted towards the best.
  EXPECT_EQ(board->best(), 300);
  const auto rows = board->submissions();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 300);
  // One line per bad row, even though both best and submissions have run by now.
  EXPECT_EQ(lines.size(), 6u);
}

TEST_F(SqliteScoreBoardTest, UnusableFileIsReportedAndLeftAlone) {
  const std::string garbage = "this is not a database, but someone's notes";
  std::ofstream(path, std::ios::binary) << garbage;
  std::string error;
  EXPECT_FALSE(SqliteScoreBoard::open(path.string(), error));
  EXPECT_NE(error.find("leaderboard file"), std::string::npos);
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);

  error.clear();
  // Here path is a plain file, so nothing can be opened beneath it.
  EXPECT_FALSE(SqliteScoreBoard::open((path / "missing" / "scores.db").string(), error));
  EXPECT_FALSE(error.empty());
}

// Played for ever, a device keeps the best 100 scores and the last 100 submissions, in the file
// and in memory alike: nothing grows with every run.
TEST_F(SqliteScoreBoardTest, ABoardKeepsTheBestAndTheLastAndForgetsTheRest) {
  constexpr int kRuns = 220;  // each submission syncs the file: enough to push some out, no more
  const std::vector<Submission> kept = keptAfter(kRuns);
  ASSERT_LT(kept.size(), kKeptBest + kKeptLast);  // some of the last are among the best
  int best = 0;
  for (int run = 0; run < kRuns; ++run) best = std::max(best, scoreOf(run));

  auto sqlite = open();
  MemoryScoreBoard memory;
  for (ScoreBoard* board : {static_cast<ScoreBoard*>(sqlite.get()), static_cast<ScoreBoard*>(&memory)}) {
    std::string error;
    for (int run = 0; run < kRuns; ++run) ASSERT_TRUE(board->record(submissionOf(run), error)) << error;
    EXPECT_EQ(board->submissions(), kept);
    EXPECT_EQ(board->best(), best);
  }
  sqlite.reset();
  EXPECT_EQ(open()->submissions(), kept);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* count = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM scores", -1, &count, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(count, 0), static_cast<int>(kept.size()));
  sqlite3_finalize(count);
  sqlite3_close(db);
}

// Killed again and again mid-write, while it forgets what falls out of the best and the last: the
// file opens whole each time and holds every submission it reported, where the bounds keep it,
// and at most the one being written at the kill besides; never the new row without the
// forgetting it made, nor the forgetting without its row.
TEST_F(SqliteScoreBoardTest, AKilledBoardKeepsEverySubmissionItReported) {
  constexpr int kBefore = static_cast<int>(kKeptBest + kKeptLast);  // from here each run forgets one, mostly
  constexpr int kKills = 8;
  int recorded = 0;  // the runs the file holds so far
  {
    auto board = open();
    std::string error;
    for (; recorded < kBefore; ++recorded) ASSERT_TRUE(board->record(submissionOf(recorded), error)) << error;
  }
  std::mt19937 random(11);
  for (int k = 0; k < kKills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k));
    const int killAfter = std::uniform_int_distribution<int>(2, 20)(random);
    // A submission takes a few milliseconds (its transaction syncs the file): the kill lands
    // anywhere in one, after the row or the forgetting or both.
    const std::chrono::microseconds then{std::uniform_int_distribution<int>(0, 6000)(random)};
    const auto killed = test_support::killAfterReports<int>(killAfter, [&](const auto& report) {
      std::string error;
      auto board = SqliteScoreBoard::open(path.string(), error);
      for (int run = recorded; board; ++run) {
        if (!board->record(submissionOf(run), error)) _exit(2);
        report(run);
      }
      _exit(2);
    }, then);
    ASSERT_TRUE(killed.killed) << "the board stopped before the kill";
    ASSERT_GE(killed.reports, killAfter);
    const int reported = *killed.last + 1;

    EXPECT_EQ(integrity(), "ok");
    auto board = open();
    ASSERT_TRUE(board);
    EXPECT_TRUE(lines.empty()) << lines.front();
    const std::vector<Submission> rows = board->submissions();
    const bool inFlightLanded = rows == keptAfter(reported + 1);
    EXPECT_TRUE(inFlightLanded || rows == keptAfter(reported)) << rows.size() << " rows after " << reported << " reported";
    recorded = reported + (inFlightLanded ? 1 : 0);
  }
}

TEST_F(SqliteScoreBoardTest, ForeignTableShapeIsRefused) {
  // The table has the expected name but lacks the score and time columns.
  tamper("CREATE TABLE scores (name TEXT)");
  std::string error;
  EXPECT_FALSE(SqliteScoreBoard::open(path.string(), error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace services
