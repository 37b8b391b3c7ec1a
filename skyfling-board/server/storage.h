#pragma once
// Where a board keeps its players and their runs: one interface, two back ends (an SQLite file on
// one machine, Redis for many servers). Every operation is safe to call from any number of
// request threads. The caller has validated ids, scores, names and sizes before they reach a back
// end.
//
// A score comes with its run's record and waits as a pending run until a verifier has judged it
// (run_queue.h); only accepted runs count on the board. A player is on the board once one of
// their runs has been accepted.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace board {

// The back end cannot be reached or failed; the request is answered 503 and nothing is promised.
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where one player stands: best score, competition rank (1 + the players strictly above), name.
struct Standing {
  std::int64_t best = 0;
  std::int64_t rank = 0;
  std::string name;
  bool operator==(const Standing&) const = default;
};

struct Submission {
  std::string player;
  std::int64_t score = 0;
  std::optional<std::int64_t> seq;   // the device's submission number; none: always taken
  std::optional<std::string> name;   // none: the name stays as it is
  bool mayAddPlayer = true;          // false: a player the board has never seen is not added
  std::string record;                // the run's record, as the game wrote it
  std::string run;                   // the id the run is to be known by (new, random)
};

enum class RunState { Pending, Accepted, Refused };

// What became of one run.
struct RunStatus {
  RunState state = RunState::Pending;
  std::int64_t score = 0;
  std::string reason;               // why it was refused
  std::optional<std::int64_t> rank; // an accepted score's rank among the players' bests now
  bool operator==(const RunStatus&) const = default;
};

struct SubmitResult {
  enum class Outcome {
    Taken,          // the run waits for a verifier
    Duplicate,      // the seq was seen before: nothing changed
    SeqTooFar,      // the seq runs more than kMaxSeqJump past lastSeq: nothing changed
    UnknownPlayer,  // a new player, and mayAddPlayer was false: nothing changed
  };
  Outcome outcome = Outcome::Taken;
  // Taken: the submission's run. Duplicate: the run of the player's last submission when the
  // seq is that one's (a resend whose answer was lost), else empty.
  std::string run;
  std::int64_t lastSeq = 0;  // SeqTooFar: the last seq seen (0: none yet)
};

struct TopEntry {
  std::int64_t rank = 0;
  std::string name;
  std::int64_t score = 0;
  std::string run;  // the player's best run
  bool operator==(const TopEntry&) const = default;
};

class Storage {
 public:
  virtual ~Storage() = default;
  // Takes the run as pending for a verifier and sets the name when one is given. A seq at or
  // below the last one seen for the player, or too far above it, changes nothing (the outcome
  // says which). Once it returns, the run survives a restart of the server and of its back end.
  virtual SubmitResult submit(const Submission& submission) = 0;
  // What became of a run; nullopt for a run the board does not know (or no longer: the runs that
  // are no one's best are forgotten after a while).
  virtual std::optional<RunStatus> run(std::string_view id) = 0;
  // A run's record, while it is one of the kKeptRecords best runs (or waits for a verifier).
  virtual std::optional<std::string> record(std::string_view id) = 0;
  // The best n players, highest first; ties in descending order of id, as a sorted set keeps them.
  virtual std::vector<TopEntry> top(int n) = 0;
  // Where the player stands, or nullopt for a player with no accepted run.
  virtual std::optional<Standing> player(std::string_view id) = 0;
  // Sets the name of a player the board knows (one who has submitted); false for any other.
  virtual bool rename(std::string_view id, std::string_view name) = 0;
  // Throws StorageError when the back end cannot answer.
  virtual void ping() = 0;
};

// Ranks for a list sorted best first that starts at the top: tied scores share the rank of the
// first of them.
inline void assignRanks(std::vector<TopEntry>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const bool tied = i > 0 && entries[i].score == entries[i - 1].score;
    entries[i].rank = tied ? entries[i - 1].rank : static_cast<std::int64_t>(i) + 1;
  }
}

}  // namespace board
