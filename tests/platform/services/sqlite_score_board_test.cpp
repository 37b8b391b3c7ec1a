#include "platform/services/sqlite_score_board.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../prefs/temp_folder.h"

namespace services {
namespace {

namespace fs = std::filesystem;

class SqliteScoreBoardTest : public testing::Test {
 protected:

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
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }

  // A folder of this run's own, so that two runs of the tests at once never share a file.
  prefs_test::TempFolder folder;
  fs::path path = folder.root() / "scores.db";
  std::vector<std::string> lines;
  const DateTime noon = *DateTime::fromParts(2026, 7, 1, 12, 0, 0, 1234567, -300);
};

TEST_F(SqliteScoreBoardTest, SubmissionsSurviveReopening) {
  {
    auto board = open();
    ASSERT_TRUE(board);
    EXPECT_EQ(board->best(), std::nullopt);
    std::string error;
    ASSERT_TRUE(board->record({120, noon}, error));
    ASSERT_TRUE(board->record({4500, noon + TimeSpan::fromHours(2)}, error));
    ASSERT_TRUE(board->record({80, noon + TimeSpan::fromHours(3)}, error));
  }
  auto board = open();
  ASSERT_TRUE(board);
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
  EXPECT_EQ(board->best(), 300);
  const auto rows = board->submissions();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].score, 300);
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
  EXPECT_FALSE(SqliteScoreBoard::open((path / "missing" / "scores.db").string(), error));
  EXPECT_FALSE(error.empty());
}

// Played for ever, a device keeps the best 100 scores and the last 100 submissions, in the file
// and in memory alike: nothing grows with every run.
TEST_F(SqliteScoreBoardTest, ABoardKeepsTheBestAndTheLastAndForgetsTheRest) {
  constexpr int kRuns = 220;  // each submission syncs the file: enough to push some out, no more
  auto scoreOf = [](int run) { return (run * 7919) % 1000; };  // all different, mixed
  std::vector<int> ranked;
  for (int run = 0; run < kRuns; ++run) ranked.push_back(scoreOf(run));
  std::sort(ranked.rbegin(), ranked.rend());
  const int lowestBest = ranked[kKeptBest - 1];
  std::vector<Submission> kept;
  for (int run = 0; run < kRuns; ++run)
    if (scoreOf(run) >= lowestBest || run >= kRuns - static_cast<int>(kKeptLast))
      kept.push_back({scoreOf(run), noon + TimeSpan::fromSeconds(60.0 * run)});
  ASSERT_LT(kept.size(), kKeptBest + kKeptLast);  // some of the last are among the best

  auto sqlite = open();
  MemoryScoreBoard memory;
  for (ScoreBoard* board : {static_cast<ScoreBoard*>(sqlite.get()), static_cast<ScoreBoard*>(&memory)}) {
    std::string error;
    for (int run = 0; run < kRuns; ++run)
      ASSERT_TRUE(board->record({scoreOf(run), noon + TimeSpan::fromSeconds(60.0 * run)}, error)) << error;
    EXPECT_EQ(board->submissions(), kept);
    EXPECT_EQ(board->best(), ranked.front());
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

TEST_F(SqliteScoreBoardTest, ForeignTableShapeIsRefused) {
  tamper("CREATE TABLE scores (name TEXT)");
  std::string error;
  EXPECT_FALSE(SqliteScoreBoard::open(path.string(), error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace services
