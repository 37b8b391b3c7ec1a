#pragma once
// Where a board keeps its players: one interface, two back ends (an SQLite file on one machine,
// Redis for many servers). Every operation is safe to call from any number of request threads.
// The caller has validated ids, scores and names before they reach a back end.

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
  std::optional<std::int64_t> seq;   // the device's submission number; none: always applied
  std::optional<std::string> name;   // none: the name stays as it is
  bool mayAddPlayer = true;          // false: a player the board has never seen is not added
};

struct SubmitResult {
  enum class Outcome {
    Kept,           // applied (a lower score changes nothing, and is kept all the same)
    Duplicate,      // the seq was seen before: nothing changed
    SeqTooFar,      // the seq runs more than kMaxSeqJump past lastSeq: nothing changed
    UnknownPlayer,  // a new player, and mayAddPlayer was false: nothing changed
  };
  Outcome outcome = Outcome::Kept;
  std::optional<Standing> standing;  // for Kept and Duplicate
  std::int64_t lastSeq = 0;          // for SeqTooFar: the last seq seen (0: none yet)
};

struct TopEntry {
  std::int64_t rank = 0;
  std::string name;
  std::int64_t score = 0;
  bool operator==(const TopEntry&) const = default;
};

class Storage {
 public:
  virtual ~Storage() = default;
  // Keeps the score when it beats the player's best (a new player is added), sets the name when
  // one is given, and answers where the player stands now. A seq at or below the last one seen
  // for the player, or too far above it, changes nothing (the outcome says which). Once it
  // returns, the change survives a restart of the server and of its back end.
  virtual SubmitResult submit(const Submission& submission) = 0;
  // The best n players, highest first; ties in descending order of id, as a sorted set keeps them.
  virtual std::vector<TopEntry> top(int n) = 0;
  // Where the player stands, or nullopt for a player the board has never seen.
  virtual std::optional<Standing> player(std::string_view id) = 0;
  // Sets a known player's name; false for a player the board has never seen.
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
