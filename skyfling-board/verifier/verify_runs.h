#pragma once
// A verifier's work: take a pending run, judge its record, settle it with the verdict, and again.
// The SQLite board runs it on a thread of its own (BackgroundVerifier); skyfling-verifier runs it
// over Redis in its main thread. Each verdict a run is refused with is logged with its reason
// (never a player's id); the back end keeps the reason too.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>
#include <thread>

#include "server/run_queue.h"

namespace board {

// The verdict on a record brought with `score` (judge.h gives the game's).
using Judge = std::function<Verdict(std::string_view record, std::int64_t score)>;
using LogLine = std::function<void(std::string_view)>;

// Works until `stop` is set (within half a second, or the replay in hand). A back end that
// fails is logged and tried again a second later.
void verifyRuns(RunQueue& queue, const Judge& judge, const std::atomic<bool>& stop, const LogLine& log);

// verifyRuns on a thread of its own, from construction to destruction.
class BackgroundVerifier {
 public:
  BackgroundVerifier(RunQueue& queue, Judge judge, LogLine log);
  ~BackgroundVerifier();
  BackgroundVerifier(const BackgroundVerifier&) = delete;
  BackgroundVerifier& operator=(const BackgroundVerifier&) = delete;

 private:
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

}  // namespace board
