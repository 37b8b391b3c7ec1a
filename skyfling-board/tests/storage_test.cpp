// The board's rules as both back ends keep them: runs that wait for a verdict and count once
// accepted, best scores, duplicates and numbers that run too far, new players, ranks with ties,
// the top of the board, the records kept, names. The verdicts are the test's own here; the
// verifier's are tried in verified_runs_test.cpp.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <thread>

#include "board_protocol.h"
#include "test_board.h"

namespace board_test {
namespace {

using board::RunState;
using board::RunStatus;
using board::Standing;
using board::Submission;
using board::TopEntry;
using Outcome = board::SubmitResult::Outcome;

const board::Verdict kAccepted{true, {}};

class StorageTest : public testing::TestWithParam<const char*> {
 protected:
  TestBoard board{GetParam()};
  board::Storage& storage = board.storage();

  // Submits and accepts; the submission's outcome.
  Outcome keep(const Submission& s) {
    const Outcome outcome = storage.submit(s).outcome;
    board.settleAll(kAccepted);
    return outcome;
  }
};

TEST_P(StorageTest, ARunWaitsForItsVerdictAndCountsOnlyOnceAccepted) {
  const Submission first = scoreOf(1, 300, 1, "Ann");
  EXPECT_EQ(storage.submit(first).outcome, Outcome::Taken);
  const Submission second = scoreOf(1, 900, 2);
  const board::SubmitResult taken = storage.submit(second);
  EXPECT_EQ(taken.run, second.run);
  EXPECT_EQ(storage.run(first.run), (RunStatus{RunState::Pending, 300, {}, std::nullopt}));
  EXPECT_EQ(storage.player(playerId(1)), std::nullopt) << "nothing counts before a verdict";
  EXPECT_TRUE(storage.top(10).empty());
  EXPECT_EQ(storage.record(second.run), second.record);  // the verifier's to read

  // In the order they came; a run in a verifier's hands is not given to another.
  const std::optional<board::PendingRun> a = board.runs().take(std::chrono::milliseconds(0));
  const std::optional<board::PendingRun> b = board.runs().take(std::chrono::milliseconds(0));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->run, first.run);
  EXPECT_EQ(a->score, 300);
  EXPECT_EQ(a->record, first.record);
  EXPECT_EQ(b->run, second.run);
  EXPECT_FALSE(board.runs().take(std::chrono::milliseconds(0)));

  board.runs().settle(*b, board::Verdict{false, "the run replays to 310 m, not 900 m"});
  board.runs().settle(*a, kAccepted);
  // A second verdict on a settled run (a verifier thought dead came back) changes nothing.
  board.runs().settle(*b, kAccepted);
  EXPECT_EQ(storage.run(second.run),
            (RunStatus{RunState::Refused, 900, "the run replays to 310 m, not 900 m", std::nullopt}));
  EXPECT_EQ(storage.record(second.run), std::nullopt);
  EXPECT_EQ(storage.run(first.run), (RunStatus{RunState::Accepted, 300, {}, 1}));
  EXPECT_EQ(storage.player(playerId(1)), (Standing{300, 1, "Ann"}));
  EXPECT_EQ(storage.top(10), (std::vector<TopEntry>{{1, "Ann", 300, first.run}}));
  EXPECT_EQ(storage.record(first.run), first.record);  // a best run, kept to be watched
  EXPECT_EQ(storage.run(runId(999)), std::nullopt);
}

TEST_P(StorageTest, KeepsTheBestAndCountsEachNumberedSubmissionOnce) {
  constexpr std::int64_t kJump = board_protocol::kMaxSeqJump;
  struct Step {
    std::int64_t score;
    std::optional<std::int64_t> seq;
    std::int64_t best;
    Outcome outcome;
  };
  const Step steps[] = {
      {100, std::nullopt, 100, Outcome::Taken},  // a new player
      {80, std::nullopt, 100, Outcome::Taken},   // lower: accepted, the best stays
      {100, std::nullopt, 100, Outcome::Taken},  // equal
      {150, 1, 150, Outcome::Taken},
      {300, 1, 150, Outcome::Duplicate},         // seq seen: even a higher score changes nothing
      {120, 2, 150, Outcome::Taken},
      {400, 2, 150, Outcome::Duplicate},
      {400, 5, 400, Outcome::Taken},             // numbers may skip
      {999, 3, 400, Outcome::Duplicate},         // older than the last seen
      {999, 5 + kJump + 1, 400, Outcome::SeqTooFar},  // would spend the counter in a few steps
      {999, board_protocol::kMaxSeq, 400, Outcome::SeqTooFar},
      {500, 5 + kJump, 500, Outcome::Taken},     // as far as it may go
      {0, std::nullopt, 500, Outcome::Taken},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "score " << step.score << " seq " << step.seq.value_or(0));
    const board::SubmitResult r = storage.submit(scoreOf(1, step.score, step.seq));
    board.settleAll(kAccepted);
    EXPECT_EQ(r.outcome, step.outcome);
    if (step.outcome == Outcome::SeqTooFar) {
      EXPECT_EQ(r.lastSeq, 5);
    }
    EXPECT_EQ(storage.player(playerId(1)), (Standing{step.best, 1, ""}));
  }
}

// A resend whose answer was lost names the run it sent, so the game can ask what became of it.
TEST_P(StorageTest, AResendOfTheLastSubmissionNamesItsRun) {
  const Submission sent = scoreOf(1, 50, 7);
  storage.submit(sent);
  const board::SubmitResult again = storage.submit(scoreOf(1, 50, 7));
  EXPECT_EQ(again.outcome, Outcome::Duplicate);
  EXPECT_EQ(again.run, sent.run);
  storage.submit(scoreOf(1, 60, 8));
  const board::SubmitResult older = storage.submit(scoreOf(1, 50, 7));
  EXPECT_EQ(older.outcome, Outcome::Duplicate);
  EXPECT_EQ(older.run, "");
}

// The board asks first whether a player is new, so that only new ones spend the address's
// budget of new players.
TEST_P(StorageTest, ANewPlayerIsAddedOnlyWhenAllowedAndNumbersStartFromNothing) {
  Submission first = scoreOf(1, 50, 3, "Ann");
  first.mayAddPlayer = false;
  EXPECT_EQ(storage.submit(first).outcome, Outcome::UnknownPlayer);
  EXPECT_EQ(storage.run(first.run), std::nullopt);
  EXPECT_FALSE(storage.rename(playerId(1), "Bea"));

  // A first number past the jump from nothing is too far too.
  first.mayAddPlayer = true;
  first.seq = board_protocol::kMaxSeqJump + 1;
  const board::SubmitResult tooFar = storage.submit(first);
  EXPECT_EQ(tooFar.outcome, Outcome::SeqTooFar);
  EXPECT_EQ(tooFar.lastSeq, 0);

  first.seq = 3;
  EXPECT_EQ(storage.submit(first).outcome, Outcome::Taken);
  // Known now, with a run still pending: not asking changes nothing, and the name is theirs.
  Submission next = scoreOf(1, 70, 4);
  next.mayAddPlayer = false;
  EXPECT_EQ(keep(next), Outcome::Taken);
  EXPECT_EQ(storage.player(playerId(1)), (Standing{70, 1, "Ann"}));
}

TEST_P(StorageTest, TiedPlayersShareARankAndTheTopIsBestFirst) {
  EXPECT_TRUE(storage.top(10).empty());
  const std::pair<unsigned, std::int64_t> scores[] = {{1, 50}, {2, 70}, {3, 70}, {4, 20}, {5, 90}};
  std::map<unsigned, std::string> runs;
  for (const auto& [player, score] : scores) {
    const Submission s = scoreOf(player, score, {}, "P" + std::to_string(player));
    runs[player] = s.run;
    keep(s);
  }

  const std::pair<unsigned, std::int64_t> ranks[] = {{5, 1}, {2, 2}, {3, 2}, {1, 4}, {4, 5}};
  for (const auto& [player, rank] : ranks) {
    EXPECT_EQ(storage.player(playerId(player))->rank, rank) << "player " << player;
    EXPECT_EQ(storage.run(runs[player])->rank, rank) << "player " << player;
  }
  // Equal scores come in descending order of id, the order a sorted set reads them in.
  const std::vector<TopEntry> all{{1, "P5", 90, runs[5]}, {2, "P3", 70, runs[3]}, {2, "P2", 70, runs[2]},
                                  {4, "P1", 50, runs[1]}, {5, "P4", 20, runs[4]}};
  EXPECT_EQ(storage.top(10), all);
  EXPECT_EQ(storage.top(5), all);
  EXPECT_EQ(storage.top(2), std::vector<TopEntry>(all.begin(), all.begin() + 2));
  EXPECT_EQ(storage.top(1), std::vector<TopEntry>(all.begin(), all.begin() + 1));
}

TEST_P(StorageTest, OnlyTheBestRunsKeepTheirRecords) {
  TestBoard small(GetParam(), 2);
  board::Storage& store = small.storage();
  const auto accepted = [&](unsigned player, std::int64_t score) {
    const Submission s = scoreOf(player, score);
    store.submit(s);
    small.settleAll(kAccepted);
    return s.run;
  };
  const std::string a = accepted(1, 100);
  const std::string b = accepted(2, 200);
  const std::string c = accepted(3, 50);  // third: not kept
  EXPECT_TRUE(store.record(a));
  EXPECT_TRUE(store.record(b));
  EXPECT_FALSE(store.record(c));
  const std::string d = accepted(4, 300);  // pushes a out of the best two
  EXPECT_TRUE(store.record(d));
  EXPECT_TRUE(store.record(b));
  EXPECT_FALSE(store.record(a));
  const std::string lower = accepted(2, 150);  // no one's best
  EXPECT_FALSE(store.record(lower));
  EXPECT_EQ(store.run(lower)->state, RunState::Accepted);
  const std::string better = accepted(2, 400);  // b is no longer anyone's best
  EXPECT_TRUE(store.record(better));
  EXPECT_FALSE(store.record(b));
  EXPECT_EQ(store.top(1)[0].run, better);
}

// The board's kept best runs are served to anyone, and a record replays the same whoever sends
// it: another player's accepted run on the course of a kept run is that run sent again. The
// player's own runs, and courses no kept run holds (any more), are not copies.
TEST_P(StorageTest, AnotherPlayersKeptRunSentAgainIsRefused) {
  TestBoard small(GetParam(), 2);
  struct Step {
    const char* what;
    unsigned player;
    std::int64_t score;
    std::uint32_t seed;
    bool accepted;
  };
  const Step steps[] = {
      {"a first run, kept", 1, 300, 7, true},
      {"another player's copy of it", 2, 300, 7, false},
      {"its player's own course again", 1, 400, 7, true},
      {"another course", 3, 500, 8, true},
      {"a kept run's course once it is no one's best", 1, 600, 9, true},
      {"course 7, no longer kept", 2, 350, 7, true},
      {"pushes course 8 out of the two kept", 4, 700, 10, true},
      {"course 8, no longer kept", 5, 200, 8, true},
      {"still a copy", 6, 100, 10, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const Submission s = scoreOf(step.player, step.score);
    small.storage().submit(s);
    const std::optional<board::PendingRun> run = small.runs().take(std::chrono::milliseconds(0));
    ASSERT_TRUE(run);
    const board::Verdict applied = small.runs().settle(*run, board::Verdict{true, {}, step.seed});
    EXPECT_EQ(applied.accepted, step.accepted);
    const std::optional<RunStatus> status = small.storage().run(s.run);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->state, step.accepted ? RunState::Accepted : RunState::Refused);
    EXPECT_EQ(status->reason, step.accepted ? "" : board::kCopiedRun);
  }
}

TEST_P(StorageTest, NamesStayUntilChangedAndOnlyKnownPlayersAreRenamed) {
  keep(scoreOf(1, 10, 1, "Ann"));
  keep(scoreOf(1, 20, 2));
  EXPECT_EQ(storage.player(playerId(1))->name, "Ann");
  keep(scoreOf(1, 5, 2, "Dup"));  // a duplicate renames nothing either
  EXPECT_EQ(storage.player(playerId(1))->name, "Ann");
  keep(scoreOf(1, 5, 3, "Bea"));
  EXPECT_EQ(storage.player(playerId(1)), (Standing{20, 1, "Bea"}));

  EXPECT_TRUE(storage.rename(playerId(1), "Cy"));
  EXPECT_EQ(storage.top(1)[0].name, "Cy");

  EXPECT_FALSE(storage.rename(playerId(2), "Ghost"));
  EXPECT_EQ(storage.player(playerId(2)), std::nullopt);
  EXPECT_EQ(storage.top(10).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, StorageTest, testing::ValuesIn(kBackEnds));

// A verifier that took a run and died: restarted under its name it takes the run back at once;
// another takes it over once it has been idle long enough; a run taken over and over without a
// verdict (its record brings every verifier down) is refused without another replay.
TEST(RedisRunQueue, ARunOfADeadVerifierIsTakenBackOrOverAndAPoisonousOneRefused) {
  using namespace std::chrono_literals;
  TestBoard board("redis");
  const Submission s = scoreOf(1, 40);
  board.storage().submit(s);
  const auto takes = [&](const std::string& name, std::chrono::milliseconds claimAfter) {
    board::RedisRunQueue verifier(*board.link(), name, claimAfter);
    std::this_thread::sleep_for(5ms);
    const std::optional<board::PendingRun> run = verifier.take(0ms);
    return run ? run->run : std::string();
  };
  EXPECT_EQ(takes("a", 30s), s.run);  // and died
  EXPECT_EQ(takes("a", 30s), s.run) << "restarted under its name, it goes on with its run";
  EXPECT_EQ(takes("b", 30s), "") << "another waits for the run to be idle long enough";
  EXPECT_EQ(takes("b", 1ms), s.run);
  EXPECT_EQ(takes("c", 1ms), "");
  EXPECT_EQ(board.storage().run(s.run),
            (RunStatus{RunState::Refused, 40, "the verifiers failed on this record 3 times", std::nullopt}));
}

// A board file as an older board left it: `sql` run on a new file.
bool writeFile(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  const bool written = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                       sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return written;
}

// A file whose runs were kept before their courses were: its kept run's course is unknown, so
// nothing is taken for a copy of it, and the runs judged from now on keep theirs.
TEST(SqliteStorage, AFileFromBeforeCoursesWereKeptTakesThemFromNowOn) {
  TempDir dir;
  const std::string path = dir.path("board.sqlite");
  ASSERT_TRUE(writeFile(path,
      "CREATE TABLE players (id TEXT PRIMARY KEY, best INTEGER, best_run TEXT,"
      " name TEXT NOT NULL DEFAULT '', seq INTEGER NOT NULL DEFAULT 0, last_run TEXT) WITHOUT ROWID;"
      "CREATE TABLE runs (id TEXT NOT NULL UNIQUE, player TEXT NOT NULL, score INTEGER NOT NULL,"
      " state INTEGER NOT NULL DEFAULT 0, reason TEXT NOT NULL DEFAULT '', record BLOB);"
      "INSERT INTO players VALUES ('" + playerId(1) + "', 300, '" + runId(1) + "', 'Ann', 1, '" + runId(1) + "');"
      "INSERT INTO runs VALUES ('" + runId(1) + "', '" + playerId(1) + "', 300, 1, '', x'00');"));
  board::SqliteStorage storage(path);
  EXPECT_EQ(storage.top(10), (std::vector<TopEntry>{{1, "Ann", 300, runId(1)}}));
  const auto judged = [&](unsigned player, std::int64_t score) {
    storage.submit(scoreOf(player, score));
    const std::optional<board::PendingRun> run = storage.take(std::chrono::milliseconds(0));
    return run ? storage.settle(*run, board::Verdict{true, {}, 7}).accepted : false;
  };
  EXPECT_TRUE(judged(2, 300));
  EXPECT_FALSE(judged(3, 300));  // a copy of player 2's, on course 7
}

// A file a board kept before scores were verified: its bests were never replayed.
TEST(SqliteStorage, AnUnverifiedFileKeepsItsScoresAsideAndItsPlayersNames) {
  TempDir dir;
  const std::string path = dir.path("board.sqlite");
  ASSERT_TRUE(writeFile(path,
      "CREATE TABLE players (id TEXT PRIMARY KEY, best INTEGER NOT NULL,"
      " name TEXT NOT NULL DEFAULT '', seq INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID;"
      "INSERT INTO players VALUES ('" + playerId(1) + "', 9000000, 'Forger', 4);"));
  board::SqliteStorage storage(path);
  EXPECT_TRUE(storage.top(10).empty());
  EXPECT_EQ(storage.player(playerId(1)), std::nullopt);
  // Still known: the name stays, numbers go on from the last one seen.
  EXPECT_EQ(storage.submit(scoreOf(1, 10, 4)).outcome, Outcome::Duplicate);
  Submission next = scoreOf(1, 10, 5);
  next.mayAddPlayer = false;
  EXPECT_EQ(storage.submit(next).outcome, Outcome::Taken);
  std::optional<board::PendingRun> run = storage.take(std::chrono::milliseconds(0));
  ASSERT_TRUE(run);
  storage.settle(*run, kAccepted);
  EXPECT_EQ(storage.player(playerId(1)), (Standing{10, 1, "Forger"}));

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* aside = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT best FROM players_unverified", -1, &aside, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(aside), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int64(aside, 0), 9000000);
  sqlite3_finalize(aside);
  sqlite3_close(db);
}

}  // namespace
}  // namespace board_test
