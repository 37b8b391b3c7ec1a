// One frame of the real game with the ball in flight over the first segment: its physics step,
// contacts and every behaviour's per-frame work. The throw is replayed whenever a run ends, with
// the clock stopped.
#include <benchmark/benchmark.h>

#include <sstream>
#include <utility>

#include "app/host/host.h"
#include "frame_budget.h"
#include "game/state/run_context.h"
#include "game/state/run_flow.h"
#include "scene/current_run.h"

namespace {

bool inFlight(app::Host& host) {
  const RunContext* run = scene::currentRun(host.runtime());
  return run && run->flow().is(GameStates::Running);
}

// From a finished tutorial to a released full-power throw.
void throwBall(app::Host& host) {
  for (const char* line : {
           R"({"call": "Ui_Manager.OnRestart", "args": [true]})",
           R"({"frames": 3})",
           R"({"press": "ui_MainMenu/btn_Shoot"})",
           R"({"until": {"fill_at_least": 0.95, "path": "ui_MainMenu/shootBar/filler"}, "max_frames": 600})",
           R"({"release": "ui_MainMenu/btn_Shoot"})",
           R"({"frames": 90})",
       })
    host.runLine(line);
}

void FrameWithBallInFlight(benchmark::State& state) {
  std::ostringstream sink;
  app::HostOptions options;
  options.out = &sink;
  options.err = &sink;
  app::Host host(std::move(options));
  host.runLine(R"({"prefs_set": {"key": "Demo", "int": 1}})");
  host.start();
  host.runLine(R"({"frames": 2})");
  host.runLine(R"({"click": "ButtonCloseWindow"})");  // the daily reward greets a new player
  host.runLine(R"({"frames": 3})");
  throwBall(host);
  FrameBudget budget;
  for (auto _ : state) {
    if (!inFlight(host)) {
      state.PauseTiming();
      throwBall(host);
      sink.str("");
      state.ResumeTiming();
    }
    auto timing = budget.frame();
    host.frames(1);
  }
  budget.report(state);
}
BENCHMARK(FrameWithBallInFlight);

}  // namespace
