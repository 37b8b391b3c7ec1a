// What replaying a run's record costs a verifier: a minute of flight steered by a finger (the
// autopilot of tests/app/autopilot.h, recorded as it was played, from the cold start through the
// throw), replayed from its bytes to its claims: the scene's build, the menu's frames and the
// minute in the air. The report's CPU time is the one core the replay runs on; the instructions
// of one replay, counted by callgrind (instruction_count.h), follow it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "instruction_count.h"

#include "app/replay/run_record.h"
#include "app/replay/run_replay.h"
#include "replay/touch_play.h"

namespace {

constexpr int kFlightFrames = 60 * 60;

struct SteeredMinute {
  std::vector<std::uint8_t> record;
  replay::RunClaims claims;
};

const SteeredMinute& steeredMinute() {
  static const SteeredMinute minute = [] {
    autopilot_test::Script s;
    autopilot_test::startAndThrow(s, 0.9);
    autopilot_test::Finger finger(s);
    autopilot_test::Autopilot pilot(s.host().runtime());
    for (int i = 0; i < kFlightFrames && touch_play::running(s); ++i) {
      autopilot_test::steer(finger, pilot);
      s.frames(1);
    }
    if (!touch_play::running(s)) {
      std::fprintf(stderr, "the steered ball was lost before a minute of flight\n");
      std::exit(1);
    }
    return SteeredMinute{s.host().runRecord(), s.host().runClaims()};
  }();
  return minute;
}

bool replayOnce(const std::vector<std::uint8_t>& record) {
  return std::holds_alternative<replay::ReplayOutcome>(replay::replayRunRecord(record));
}

void ReplayAMinuteOfSteeredFlight(benchmark::State& state) {
  const SteeredMinute& minute = steeredMinute();
  for (auto _ : state)
    if (!replayOnce(minute.record)) state.SkipWithError("the record did not replay to its claims");
  state.counters["record_bytes"] = static_cast<double>(minute.record.size());
  state.counters["frames"] = minute.claims.frames;
  state.counters["flight_frames"] = kFlightFrames;
}
BENCHMARK(ReplayAMinuteOfSteeredFlight)->Unit(benchmark::kMillisecond)->MinTime(2);

constexpr const char* kReplay = "replay";

}  // namespace

int main(int argc, char** argv) {
  if (instructions::counting()) {
    const SteeredMinute& minute = steeredMinute();
    instructions::Section section(kReplay);
    return replayOnce(minute.record) ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::map<std::string, double> counts = instructions::countInChild(argv[0]);
  if (counts.count(kReplay))
    std::printf("instructions per replay of a minute of steered flight: %.0f\n", counts[kReplay]);
  return 0;
}
