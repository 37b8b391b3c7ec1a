// The course's cost on the real game scene: growing the course by one segment (build one, drop
// the oldest), and one frame with two live segments and the ball in flight over them.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/host/host.h"
#include "game/ball/player_controller.h"
#include "game/core/game_controller.h"
#include "game/looks/skin_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/object.h"

namespace {

// The real scene after a finished tutorial, with a full-power throw in the air.
struct ThrownBall {
  ThrownBall() : host(options()) {
    for (const char* line : {
             R"({"prefs_set": {"key": "Demo", "int": 1}})",
             R"({"frames": 2})",
             R"({"click": "ButtonCloseWindow"})",
             R"({"frames": 3})",
             R"({"call": "Ui_Manager.OnRestart", "args": [true]})",
             R"({"frames": 3})",
             R"({"press": "ui_MainMenu/btn_Shoot"})",
             R"({"until": {"fill_at_least": 0.95, "path": "ui_MainMenu/shootBar/filler"}, "max_frames": 600})",
             R"({"release": "ui_MainMenu/btn_Shoot"})",
             R"({"frames": 30})",
         })
      host.runLine(line);
  }
  app::HostOptions options() {
    app::HostOptions o;
    o.out = &sink;
    o.err = &sink;
    return o;
  }
  std::ostringstream sink;
  app::Host host;
};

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

// One frame with the first two segments alive and the ball flying over them at 150 m/s, high
// enough that nothing stops it; it is put back at the start of its stretch (untimed) before it
// reaches the volume that would grow the course.
void FrameTwoSegmentsBallInFlight(benchmark::State& state) {
  ThrownBall scene;
  GameController::instance->pathMaker();
  PlayerController* ball = PlayerController::instance;
  physics::Rigidbody* body = ball->body();
  body->setUseGravity(false);
  auto restart = [&] {
    ball->transform().setPosition({0, 150, 100});
    body->setVelocity({0, 0, 150});
    SkinManager::instance->resetPlayerColor();
  };
  restart();
  scene.host.frames(1);
  for (auto _ : state) {
    if (ball->transform().position().z > 650) {
      state.PauseTiming();
      restart();
      state.ResumeTiming();
    }
    scene.host.frames(1);
  }
  state.counters["segments"] = static_cast<double>(GameController::instance->Envoirment.size());
}
BENCHMARK(FrameTwoSegmentsBallInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
