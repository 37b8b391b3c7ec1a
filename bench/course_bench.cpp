// The course's cost on the real game scene: growing the course by one segment (build one, drop
// the oldest), and one frame with two live segments and the ball in flight over them, with and
// without a finger steering it.
#include <benchmark/benchmark.h>

#include "game/core/game_controller.h"
#include "platform/input/input.h"
#include "thrown_ball.h"

namespace {

using bench::ThrownBall;

// pathMaker alone: one segment copied from its template and the oldest asked to go. The frame
// after it, which removes the old segment and starts the new one's behaviours, is not timed.
void PathMaker(benchmark::State& state) {
  ThrownBall scene;
  for (auto _ : state) {
    scene.controller().pathMaker();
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
    scene.controller().pathMaker();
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
  state.counters["segments"] = static_cast<double>(scene.controller().Envoirment.size());
}
BENCHMARK(FrameTwoSegmentsBallInFlight)->Unit(benchmark::kMicrosecond);

// The same frame with a finger on the world: held and moving, as when the player steers, or
// going down and up again on alternate frames (each down is routed: tested against the screen's
// controls and, on none, taken as a tap on the world).
void FrameTwoSegmentsTouched(benchmark::State& state) {
  bench::FlightOverTwoSegments scene;
  const bool taps = state.range(0) != 0;
  auto finger = [&scene](engine::Vec2 at, input::TouchPhase phase) {
    input::Touch report;
    report.position = at;
    report.phase = phase;
    scene.host.runtime().service<input::Input>().queueTouch(report);
  };
  constexpr engine::Vec2 down{540, 1100};
  finger(down, input::TouchPhase::Began);
  scene.host.frames(1);
  bool held = true;
  float sweep = 0;
  for (auto _ : state) {
    if (scene.pastStretch()) {
      state.PauseTiming();
      scene.restart();
      state.ResumeTiming();
    }
    sweep = sweep > 100 ? -100 : sweep + 4;
    engine::Vec2 at = down + engine::Vec2{sweep, 0};
    if (taps) {
      finger(at, held ? input::TouchPhase::Ended : input::TouchPhase::Began);
      held = !held;
    } else {
      finger(at, input::TouchPhase::Moved);
    }
    scene.host.frames(1);
  }
}
BENCHMARK(FrameTwoSegmentsTouched)->ArgName("taps")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
