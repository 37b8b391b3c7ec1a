#pragma once
// Replaying a run's record (run_record.h) to see where it ends: what a verifier runs. The game's
// own host plays it with no window, no sound, no network and no file, in this thread; the same
// record gives the same outcome on every platform. One replay at a time per process (the game
// keeps its managers in class-wide slots).
//
//   auto result = replay::replayRunRecord(bytes);
//   if (auto* error = std::get_if<replay::ReplayError>(&result)) refuse(error->message);
//   else accept(std::get<replay::ReplayOutcome>(result).distance_m);

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "app/replay/game_version.h"
#include "app/replay/run_record.h"

namespace replay {

// Where a replayed run ended.
struct ReplayOutcome {
  int distance_m = 0;   // whole meters, as the leaderboard counts them
  int coins = 0;        // the coin balance's change over the run
  std::string ending;   // the game's state at the end: "LevelFailed", "LevelComplete", "Running",
                        // "Ready" or "Loading"
  std::uint32_t frames = 0;  // host frames of 1/60 s from the run's start
  bool operator==(const ReplayOutcome&) const = default;
};

struct ReplayError {
  enum class Reason {
    BadFormat,     // not a run's record, or one that breaks its layout
    Truncated,     // a record cut short
    OtherVersion,  // made by another version of the game
    TooLong,       // more frames than the replay may play
    Scripted,      // holds script lines (a test's run), which no player can give
    Mismatch,      // replays to another outcome than it claims
  };
  Reason reason;
  std::string message;                    // one line, for a person
  std::optional<ReplayOutcome> replayed;  // Mismatch: where the replay ended
};

struct ReplayOptions {
  // The most frames a record may ask for (an hour of play by default): a record costs its
  // frames' time to replay.
  std::uint32_t mostFrames = 60 * 60 * 60;
  // Plays records of scripted runs too (a developer reproducing a test); a verifier must not.
  bool allowScripted = false;
};

// Parses, checks the version, replays, and holds the outcome to the record's claims.
std::variant<ReplayOutcome, ReplayError> replayRunRecord(std::span<const std::uint8_t> record,
                                                         const ReplayOptions& options = {});

// The record, when it is one this game replays within the options' limits (what replayRunRecord
// checks before it plays).
std::variant<RunRecord, ReplayError> readReplayable(std::span<const std::uint8_t> record,
                                                    const ReplayOptions& options = {});
// Where a replay ended, held to what its record claims: the outcome, or the Mismatch saying both.
std::variant<ReplayOutcome, ReplayError> heldToClaims(const RunClaims& claimed, const RunClaims& replayed);

// What the record claims (the distance it says it reached ...), read without replaying; a record
// that does not parse says why. The version is not checked.
struct RecordedClaims {
  std::string version;
  ReplayOutcome claims;
};
std::variant<RecordedClaims, ReplayError> readRecordedClaims(std::span<const std::uint8_t> record);

// What a record's claims say, as an outcome.
ReplayOutcome outcomeOf(const RunClaims& claims);
// The outcome as one JSON line (no newline): {"distance":D,"coins":C,"ending":"...","frames":F}.
std::string outcomeJson(const ReplayOutcome& outcome);
// "LevelFailed" ... for a claims' ending number.
std::string endingName(std::uint8_t ending);

}  // namespace replay
