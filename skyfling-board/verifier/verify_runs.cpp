/*
 * Takes, judges and settles one run after another, on the caller's thread or on one it owns, and
 * carries on through storage failures until told to stop.
 */
#include "verifier/verify_runs.h"

#include <chrono>
#include <string>

#include "server/storage.h"

namespace board {

void verifyRuns(RunQueue& queue, const Judge& judge, const std::atomic<bool>& stop, const LogLine& log) {
  using namespace std::chrono_literals;
  bool failing = false;
  while (!stop) {
    try {
      const std::optional<PendingRun> run = queue.take(500ms);
      if (run) {
        const Verdict verdict = queue.settle(*run, judge(run->record, run->score));
        if (!verdict.accepted && log)
          log("refused run " + run->run + " (" + std::to_string(run->score) + " m): " + verdict.reason);
      }
      if (failing && log) log("the runs' store answers again");
      failing = false;
    } catch (const StorageError& e) {
      // Its run, if any, stays pending and is taken again.
      if (!failing && log) log(std::string("cannot verify now: ") + e.what());
      // Keeps the log to one line per outage, however many tries fail.
      failing = true;
      // Ten short sleeps, so that a stop cuts the second's wait short.
      for (int i = 0; i < 10 && !stop; ++i) std::this_thread::sleep_for(100ms);
    }
  }
}

// stop_ is declared before thread_, so it exists before the thread reads it. The queue is held by
// reference and must outlive this object.
BackgroundVerifier::BackgroundVerifier(RunQueue& queue, Judge judge, LogLine log)
    : thread_([this, &queue, judge = std::move(judge), log = std::move(log)] {
        verifyRuns(queue, judge, stop_, log);
      }) {}

BackgroundVerifier::~BackgroundVerifier() {
  stop_ = true;
  thread_.join();
}

}  // namespace board
