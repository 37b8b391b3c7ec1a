#pragma once
// Where leaderboard scores are kept: on this device (memory, SQLite) or on the online board
// (online_board.h), without the game noticing which.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board_protocol.h"
#include "platform/services/datetime.h"

namespace services {

// No throw can carry a ball 10,000 km (the reason is with the board's own limit); a larger
// distance is a corrupted or forged value.
inline constexpr std::int64_t kMaxPlausibleScore = board_protocol::kMaxScore;

// True for scores a run can reach: whole meters in 0..kMaxPlausibleScore.
constexpr bool plausibleScore(std::int64_t score) {
  return score >= 0 && score <= kMaxPlausibleScore;
}

// A device keeps a submission while it is among the best kKeptBest or the last kKeptLast, so
// its scores stay bounded however long the game is played: the best are there to beat, the last
// to look back on.
inline constexpr std::size_t kKeptBest = 100;
inline constexpr std::size_t kKeptLast = 100;

struct Submission {
  std::int64_t score = 0;
  DateTime time;
  bool operator==(const Submission&) const = default;
};

class ScoreBoard {
 public:
  virtual ~ScoreBoard() = default;
  // Keeps one submission (and forgets any that is now neither among the best kKeptBest nor the
  // last kKeptLast); false, with the reason in `error`, when it could not be kept.
  virtual bool record(const Submission& submission, std::string& error) = 0;
  // The highest score kept, or nullopt before the first.
  virtual std::optional<std::int64_t> best() const = 0;
  // Every submission kept, oldest first.
  virtual std::vector<Submission> submissions() const = 0;
  // Moves work in the background along (an online board's deliveries); once per frame.
  virtual void pump() {}
};

// A board that lives as long as the process; for tests and for when no file can be used.
class MemoryScoreBoard final : public ScoreBoard {
 public:
  bool record(const Submission& submission, std::string& error) override;
  std::optional<std::int64_t> best() const override;
  std::vector<Submission> submissions() const override { return submissions_; }

 private:
  std::vector<Submission> submissions_;
};

}  // namespace services
