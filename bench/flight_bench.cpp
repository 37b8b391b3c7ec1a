// One fixed step plus one frame of the real game scene with the ball in flight over the first
// segment: the cost the game pays 50 times a second during a run.

#include <benchmark/benchmark.h>

#include <sstream>

#include "app/host/host.h"
#include "game/ball/player_controller.h"
#include "game/core/game_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {

// Brings a headless game to a thrown ball, the way a player does (tutorial already done).
void throwBall(app::Host& host) {
  for (const char* line : {
           R"({"prefs_set": {"key": "Demo", "int": 1}})",
           R"({"frames": 1})",
           R"({"call": "Ui_Manager.PreManiMenu_off", "args": []})",
           R"({"frames": 300})",
           R"({"call": "Ui_Manager.shootButton_down", "args": []})",
           R"({"until": {"fill_at_least": 0.8, "path": "ui_MainMenu/shootBar/filler"}, "max_frames": 600})",
           R"({"call": "Ui_Manager.shootButton_up", "args": []})",
           R"({"frames": 30})",
       })
    host.runLine(line);
}

// Puts the ball back high over the first segment, flying forward, whenever it has come down.
void keepFlying(engine::Runtime& rt) {
  PlayerController* ball = PlayerController::instance;
  physics::Rigidbody* body = ball ? ball->body() : nullptr;
  if (!body) return;
  engine::Vec3 p = ball->transform().position();
  if (p.y > 20 && p.z < 1200 && GameManager::instance->gameStates == GameStates::Running) return;
  ball->transform().setPosition({0, 120, 50});
  body->setVelocity({0, 0, 60});
  GameManager::instance->gameStates = GameStates::Running;
  rt.frame(0.02f);
}

void BM_FlightFrame(benchmark::State& state) {
  std::ostringstream out, err;
  app::HostOptions options;
  options.out = &out;
  options.err = &err;
  app::Host host(options);
  throwBall(host);
  engine::Runtime& rt = host.runtime();
  for (auto _ : state) {
    state.PauseTiming();
    keepFlying(rt);
    state.ResumeTiming();
    rt.frame(0.02f);  // exactly one fixed step and one frame
  }
}
BENCHMARK(BM_FlightFrame)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
