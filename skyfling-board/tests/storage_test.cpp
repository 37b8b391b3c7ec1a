// The board's rules as both back ends keep them: best scores, duplicates and numbers that run too
// far, new players, ranks with ties, the top of the board and names.

#include <gtest/gtest.h>

#include "board_protocol.h"

#include "test_board.h"

namespace board_test {
namespace {

using board::Standing;
using board::Submission;
using board::TopEntry;

class StorageTest : public testing::TestWithParam<const char*> {
 protected:
  TestBoard board{GetParam()};
  board::Storage& storage = board.storage();
};

TEST_P(StorageTest, KeepsTheBestAndCountsEachNumberedSubmissionOnce) {
  using Outcome = board::SubmitResult::Outcome;
  constexpr std::int64_t kJump = board_protocol::kMaxSeqJump;
  struct Step {
    std::int64_t score;
    std::optional<std::int64_t> seq;
    std::int64_t best;
    Outcome outcome;
  };
  const Step steps[] = {
      {100, std::nullopt, 100, Outcome::Kept},  // a new player
      {80, std::nullopt, 100, Outcome::Kept},   // lower: nothing changes
      {100, std::nullopt, 100, Outcome::Kept},  // equal
      {150, 1, 150, Outcome::Kept},
      {300, 1, 150, Outcome::Duplicate},        // seq seen: even a higher score changes nothing
      {120, 2, 150, Outcome::Kept},
      {400, 2, 150, Outcome::Duplicate},
      {400, 5, 400, Outcome::Kept},             // numbers may skip
      {999, 3, 400, Outcome::Duplicate},        // older than the last seen
      {999, 5 + kJump + 1, 400, Outcome::SeqTooFar},  // would spend the counter in a few steps
      {999, board_protocol::kMaxSeq, 400, Outcome::SeqTooFar},
      {500, 5 + kJump, 500, Outcome::Kept},     // as far as it may go
      {0, std::nullopt, 500, Outcome::Kept},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "score " << step.score << " seq " << step.seq.value_or(0));
    const board::SubmitResult r = storage.submit(Submission{playerId(1), step.score, step.seq, {}});
    EXPECT_EQ(r.outcome, step.outcome);
    if (step.outcome == Outcome::SeqTooFar) {
      EXPECT_EQ(r.lastSeq, 5);
      EXPECT_EQ(r.standing, std::nullopt);
    } else {
      ASSERT_TRUE(r.standing);
      EXPECT_EQ(r.standing->best, step.best);
      EXPECT_EQ(r.standing->rank, 1);
    }
  }
  EXPECT_EQ(storage.player(playerId(1)), (Standing{500, 1, ""}));
}

// The board asks first whether a player is new, so that only new ones spend the address's
// budget of new players.
TEST_P(StorageTest, ANewPlayerIsAddedOnlyWhenAllowedAndNumbersStartFromNothing) {
  using Outcome = board::SubmitResult::Outcome;
  Submission first{playerId(1), 50, 3, "Ann", false};
  const board::SubmitResult refused = storage.submit(first);
  EXPECT_EQ(refused.outcome, Outcome::UnknownPlayer);
  EXPECT_EQ(storage.player(playerId(1)), std::nullopt);

  // A first number past the jump from nothing is too far too.
  first.mayAddPlayer = true;
  first.seq = board_protocol::kMaxSeqJump + 1;
  const board::SubmitResult tooFar = storage.submit(first);
  EXPECT_EQ(tooFar.outcome, Outcome::SeqTooFar);
  EXPECT_EQ(tooFar.lastSeq, 0);

  first.seq = 3;
  EXPECT_EQ(storage.submit(first).outcome, Outcome::Kept);
  // Known now: not asking changes nothing.
  EXPECT_EQ(storage.submit(Submission{playerId(1), 70, 4, {}, false}).outcome, Outcome::Kept);
  EXPECT_EQ(storage.player(playerId(1)), (Standing{70, 1, "Ann"}));
}

TEST_P(StorageTest, TiedPlayersShareARankAndTheTopIsBestFirst) {
  EXPECT_TRUE(storage.top(10).empty());
  const std::pair<unsigned, std::int64_t> scores[] = {{1, 50}, {2, 70}, {3, 70}, {4, 20}, {5, 90}};
  for (const auto& [player, score] : scores)
    storage.submit(Submission{playerId(player), score, {}, "P" + std::to_string(player)});

  const std::pair<unsigned, std::int64_t> ranks[] = {{5, 1}, {2, 2}, {3, 2}, {1, 4}, {4, 5}};
  for (const auto& [player, rank] : ranks) {
    EXPECT_EQ(storage.player(playerId(player))->rank, rank) << "player " << player;
  }
  // Equal scores come in descending order of id, the order a sorted set reads them in.
  const std::vector<TopEntry> all{
      {1, "P5", 90}, {2, "P3", 70}, {2, "P2", 70}, {4, "P1", 50}, {5, "P4", 20}};
  EXPECT_EQ(storage.top(10), all);
  EXPECT_EQ(storage.top(5), all);
  EXPECT_EQ(storage.top(2), std::vector<TopEntry>(all.begin(), all.begin() + 2));
  EXPECT_EQ(storage.top(1), std::vector<TopEntry>(all.begin(), all.begin() + 1));
}

TEST_P(StorageTest, NamesStayUntilChangedAndOnlyKnownPlayersAreRenamed) {
  storage.submit(Submission{playerId(1), 10, 1, "Ann"});
  storage.submit(Submission{playerId(1), 20, 2, std::nullopt});
  EXPECT_EQ(storage.player(playerId(1))->name, "Ann");
  storage.submit(Submission{playerId(1), 5, 2, "Dup"});  // a duplicate renames nothing either
  EXPECT_EQ(storage.player(playerId(1))->name, "Ann");
  storage.submit(Submission{playerId(1), 5, 3, "Bea"});
  EXPECT_EQ(storage.player(playerId(1)), (Standing{20, 1, "Bea"}));

  EXPECT_TRUE(storage.rename(playerId(1), "Cy"));
  EXPECT_EQ(storage.top(1)[0].name, "Cy");

  EXPECT_FALSE(storage.rename(playerId(2), "Ghost"));
  EXPECT_EQ(storage.player(playerId(2)), std::nullopt);
  EXPECT_EQ(storage.top(10).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, StorageTest, testing::ValuesIn(kBackEnds));

}  // namespace
}  // namespace board_test
