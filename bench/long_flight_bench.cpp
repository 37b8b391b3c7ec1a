// Growth and restart: five minutes of flight over the real course as it grows ahead of the ball,
// frame by frame, and a restart (the scene loaded again) in the menu. A frame that makes a new
// segment ready, or one that meets pickups, must stay close to a steady one: the flight prints
// its worst frame as a multiple of the median one.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "game/ball/player_controller.h"
#include "game/core/game_controller.h"
#include "game/looks/skin_manager.h"
#include "game/ui/ui_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/object.h"
#include "thrown_ball.h"

namespace {

// CPU time of this thread, in microseconds: what a frame costs, whatever else the machine runs.
double threadMicroseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

constexpr int kFrames = 5 * 60 * 60;
constexpr float kSpeed = 60;  // m/s: some 18 km, a dozen new segments

// The ball carried high over the course at a steady speed: the course grows as it passes.
void FiveMinuteFlight(benchmark::State& state) {
  std::vector<double> frames(kFrames);
  int grown = 0;
  for (auto _ : state) {
    state.PauseTiming();
    bench::ThrownBall scene;
    physics::Rigidbody* body = PlayerController::instance->body();
    body->setUseGravity(false);
    PlayerController::instance->transform().setPosition({0, 150, 20});
    body->setVelocity({0, 0, kSpeed});
    const auto& live = scene.controller().Envoirment;
    state.ResumeTiming();
    grown = 0;
    for (double& us : frames) {
      // The ball is kept alive as a bounce would keep it: its blast timer starts again.
      SkinManager::instance->resetPlayerColor();
      const engine::GameObject* newest = live.empty() ? nullptr : live.back().get();
      double start = threadMicroseconds();
      scene.host.frames(1);
      us = threadMicroseconds() - start;
      grown += !live.empty() && live.back().get() != newest;
    }
  }
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  double median = sorted[sorted.size() / 2];
  state.counters["median_us"] = median;
  state.counters["p99_us"] = sorted[sorted.size() * 99 / 100];
  state.counters["worst_us"] = sorted.back();
  state.counters["worst_x_median"] = sorted.back() / median;
  state.counters["segments_made"] = grown;
}
BENCHMARK(FiveMinuteFlight)->Iterations(1)->Unit(benchmark::kMillisecond);

// The restart button in the menu: the game scene loaded again, and its first frame.
void Restart(benchmark::State& state) {
  bench::ThrownBall scene;
  scene.host.runLine(R"({"frames": 600})");  // the run ends; the scene holds a flight's leftovers
  for (auto _ : state) {
    Ui_Manager::instance->OnRestart(true);
    scene.host.frames(1);
  }
}
BENCHMARK(Restart)->Unit(benchmark::kMicrosecond);

}  // namespace
