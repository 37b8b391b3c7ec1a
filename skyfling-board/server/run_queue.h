#pragma once
// The runs that wait for a verifier, as a verifier sees them: it takes one, replays its record,
// and settles it with its verdict. Two back ends: the SQLite board's own table, taken by the
// board's verifier thread, and a Redis stream read by a consumer group, taken by any number of
// skyfling-verifier processes on any number of machines.
//
// A run may be taken twice (a verifier that seemed dead was only slow, and its run was given to
// another): settling is atomic and happens once; the second verdict changes nothing.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace board {

struct PendingRun {
  std::string run;     // the run's id
  std::string player;
  std::int64_t score = 0;
  std::string record;  // the run's record
  std::string ticket;  // the back end's own mark of this taking (a stream entry's id)
};

struct Verdict {
  bool accepted = false;
  std::string reason;  // why it was refused, for the player and the operator
  // An accepted run's course: the seed the game laid it from. The board serves its best runs'
  // records to anyone, and a record replays the same whoever sends it, so another player's run
  // on the course of a kept best run is that run sent again.
  std::optional<std::uint32_t> seed = std::nullopt;
};

// Why a copy is refused.
inline constexpr std::string_view kCopiedRun = "the record is another player's run on the board, sent again";

class RunQueue {
 public:
  virtual ~RunQueue() = default;
  // The next run to verify, waiting up to `wait` for one to come; nullopt when none came.
  // Throws StorageError when the back end cannot be reached.
  virtual std::optional<PendingRun> take(std::chrono::milliseconds wait) = 0;
  // Applies the verdict: an accepted score counts on the board, a refused one never will, and
  // an accepted copy of another player's kept run (Verdict::seed) is refused instead; returns
  // the verdict applied. A run already settled is left as it is. Throws StorageError (the run is
  // then taken again later).
  virtual Verdict settle(const PendingRun& run, const Verdict& verdict) = 0;
};

}  // namespace board
