#include "verifier/judge.h"

#include <span>
#include <string>
#include <variant>

#include "app/replay/run_record.h"
#include "app/replay/run_replay.h"

namespace board {

Verdict judgeRun(std::string_view record, std::int64_t score) {
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(record.data()),
                                            record.size());
  // The claims cost nothing to read: a score that is not the record's needs no replay.
  const auto claims = replay::readRecordedClaims(bytes);
  if (const auto* error = std::get_if<replay::ReplayError>(&claims)) return Verdict{false, error->message};
  const int claimed = std::get<replay::RecordedClaims>(claims).claims.distance_m;
  if (claimed != score)
    return Verdict{false, "the score, " + std::to_string(score) + " m, is not the record's " +
                              std::to_string(claimed) + " m"};
  const auto replayed = replay::replayRunRecord(bytes);
  if (const auto* error = std::get_if<replay::ReplayError>(&replayed)) return Verdict{false, error->message};
  const int reached = std::get<replay::ReplayOutcome>(replayed).distance_m;
  if (reached != score)
    return Verdict{false, "the run replays to " + std::to_string(reached) + " m, not " +
                              std::to_string(score) + " m"};
  // The course it flew, to tell the board's own best runs sent again by another player.
  const auto parsed = replay::readRunRecord(bytes);
  return Verdict{true, {}, std::get<replay::RunRecord>(parsed).start.seed};
}

}  // namespace board
