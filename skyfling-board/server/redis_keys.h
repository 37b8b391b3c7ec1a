#pragma once
// The board's keys in Redis, shared by the boards (redis_storage.h) and the verifiers
// (redis_run_queue.h). The hash tag keeps one board's keys in one cluster slot, so that every
// script may touch all of them.
//
//   skyfling:{high}:bests     sorted set, player id -> best accepted distance
//   skyfling:{high}:bestruns  hash, player id -> the run of that best
//   skyfling:{high}:names     hash, player id -> display name
//   skyfling:{high}:seqs      hash, player id -> last submission number
//   skyfling:{high}:lastruns  hash, player id -> the run of the last submission
//   skyfling:{high}:run:RUN   hash: player, score, state (pending, accepted, refused), reason;
//                             record while pending and while one of the kept best runs; a run
//                             that is no one's best expires kJudgedRunSeconds after its verdict
//   skyfling:{high}:verify    stream: one entry (run RUN) per pending run, read by the consumer
//                             group "verifiers" and deleted once its run is settled
//   skyfling:{high}:stats     hash: accepted, refused (verdicts given)
//   skyfling:{high}:seeds     hash, the seed of a kept best run's course -> "PLAYER RUN"; the
//                             run's hash keeps its seed too
//   skyfling:rate:KEY:WINDOW  counter that expires with its window (a minute or an hour)
//
// A board from before scores were verified kept them in skyfling:{high}:scores: none of them was
// replayed, so none is read (the operator may delete the key).

#include <string>
#include <string_view>

namespace board::redis_keys {

inline constexpr std::string_view kBests = "skyfling:{high}:bests";
inline constexpr std::string_view kBestRuns = "skyfling:{high}:bestruns";
inline constexpr std::string_view kNames = "skyfling:{high}:names";
inline constexpr std::string_view kSeqs = "skyfling:{high}:seqs";
inline constexpr std::string_view kLastRuns = "skyfling:{high}:lastruns";
inline constexpr std::string_view kVerify = "skyfling:{high}:verify";
inline constexpr std::string_view kStats = "skyfling:{high}:stats";
inline constexpr std::string_view kSeeds = "skyfling:{high}:seeds";
inline constexpr std::string_view kRatePrefix = "skyfling:rate:";
inline constexpr std::string_view kVerifiers = "verifiers";

inline std::string runKey(std::string_view run) { return "skyfling:{high}:run:" + std::string(run); }

// A week: long enough for a player to see what became of a run.
inline constexpr int kJudgedRunSeconds = 7 * 24 * 3600;

}  // namespace board::redis_keys
