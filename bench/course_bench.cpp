// The course's cost on the real game scene: growing the course by one segment (build one, drop
// the oldest), and one frame with two live segments and the ball in flight over them.
#include <benchmark/benchmark.h>

#include "game/core/game_controller.h"
#include "thrown_ball.h"

namespace {

using bench::ThrownBall;

// pathMaker alone: one segment copied from its template and the oldest asked to go. The frame
// after it, which removes the old segment and starts the new one's behaviours, is not timed.
void PathMaker(benchmark::State& state) {
  ThrownBall scene;
  for (auto _ : state) {
    GameController::instance->pathMaker();
    state.PauseTiming();
    scene.host.frames(1);
    state.ResumeTiming();
  }
}
BENCHMARK(PathMaker)->Unit(benchmark::kMicrosecond);

// What the course's growth costs the frame it happens in: pathMaker and that whole frame.
void PathMakerAndItsFrame(benchmark::State& state) {
  ThrownBall scene;
  for (auto _ : state) {
    GameController::instance->pathMaker();
    scene.host.frames(1);
  }
}
BENCHMARK(PathMakerAndItsFrame)->Unit(benchmark::kMicrosecond);

// One frame with the first two segments alive and the ball flying over them at 150 m/s; it is
// put back at the start of its stretch (untimed) before it reaches the volume that would grow
// the course.
void FrameTwoSegmentsBallInFlight(benchmark::State& state) {
  bench::FlightOverTwoSegments scene;
  for (auto _ : state) {
    if (scene.pastStretch()) {
      state.PauseTiming();
      scene.restart();
      state.ResumeTiming();
    }
    scene.host.frames(1);
  }
  state.counters["segments"] = static_cast<double>(GameController::instance->Envoirment.size());
}
BENCHMARK(FrameTwoSegmentsBallInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
