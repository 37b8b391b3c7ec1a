// The renderer's cost per frame with the ball in flight over two course segments, in the real
// window (run it under a display; a virtual one with Mesa's software renderer gives a relative
// figure). Counters: the heap allocations each frame makes (the steady state must make none),
// and what was drawn and culled; on the tall window, frames per second with the 3D scene drawn
// at a share of the resolution.
//
//   xvfb-run -a -s "-screen 0 1080x1920x24" build/bench/bench_render --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "app/host/host.h"
#include "game/core/game_controller.h"
#include "platform/controls/ui.h"
#include "platform/render/gl/renderer.h"
#include "platform/render/sdl/window.h"
#include "platform/runtime/runtime.h"

#include "allocation_counter.h"
#include "frame_budget.h"

namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;
// A window of most of a phone's pixels, where filling them is what costs.
constexpr int kTallWidth = 972;
constexpr int kTallHeight = 1728;

// The game in flight: a strong throw, a few seconds of air, and the next segment laid ahead.
struct Flight {
  std::unique_ptr<render::sdl::Window> window;
  std::unique_ptr<render::gl::Renderer> renderer;
  std::unique_ptr<app::Host> host;
  std::ostringstream sink;
  std::string error;

  // Opened as it is made: the saved values' state its host opens is then made before the flight
  // ends being made, so it outlives the flight at exit, when the host still saves into it.
  Flight(int width, int height) { open(width, height); }

  bool open(int width, int height) {
    render::sdl::WindowOptions options;
    options.width = width;
    options.height = height;
    options.vsync = false;
    window = render::sdl::Window::open(options, error);
    if (!window) return false;
    renderer = render::gl::Renderer::create(error);
    if (!renderer) return false;
    app::HostOptions ho;
    ho.screenWidth = window->pixelWidth();
    ho.screenHeight = window->pixelHeight();
    ho.out = &sink;
    ho.err = &sink;
    host = std::make_unique<app::Host>(std::move(ho));
    for (const char* line : {
             R"({"prefs_set": {"key": "Demo", "int": 1}})",
             R"({"frames": 5})",
             R"({"click": "ButtonCloseWindow"})",
             R"({"frames": 5})",
             R"({"click": "ui_preMainMenu/Start"})",
             R"({"seconds": 4})",
             R"({"press": "ui_MainMenu/btn_Shoot"})",
             R"({"until": {"path": "ui_MainMenu/shootBar/filler", "fill_at_least": 0.95}})",
             R"({"release": "ui_MainMenu/btn_Shoot"})",
             R"({"seconds": 3})",
         })
      if (!host->runLine(line)) {
        error = host->lastError();
        return false;
      }
    GameController* controller = host->runtime().findObjectOfType<GameController>();
    if (controller && controller->Envoirment.size() < 2) controller->pathMaker();
    return true;
  }

  void draw() { renderer->draw(host->runtime(), window->pixelWidth(), window->pixelHeight()); }
};

Flight& flight() {
  static Flight f(kWidth, kHeight);
  return f;
}

Flight& tallFlight() {
  static Flight f(kTallWidth, kTallHeight);
  return f;
}

void report(benchmark::State& state, Flight& f, long allocs, long frames) {
  const render::gl::FrameStats& s = f.renderer->stats();
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
  state.counters["meshes"] = s.meshesDrawn;
  state.counters["culled"] = s.meshesCulled;
  state.counters["controls"] = s.controlsDrawn;
  const GameController* controller = f.host->runtime().findObjectOfType<GameController>();
  state.counters["segments"] = controller ? static_cast<double>(controller->Envoirment.size()) : 0;
}

// The CPU side of one frame of a frozen flight: walking the scene, culling, sorting, building
// ribbons and the screen's quads, and handing them to GL.
void DrawFrozenFlight(benchmark::State& state) {
  Flight& f = flight();
  if (!f.renderer) return state.SkipWithError(f.error.c_str());
  for (int i = 0; i < 3; ++i) f.draw();  // buffers grow to the scene's size once
  f.window->present();
  long allocs = 0, frames = 0;
  for (auto _ : state) {
    long before = allocation_counter::now();
    f.draw();
    allocs += allocation_counter::now() - before;
    ++frames;
    // Showing the frame lets the software rasteriser catch up, outside the measured time.
    state.PauseTiming();
    f.window->present();
    state.ResumeTiming();
  }
  report(state, f, allocs, frames);
}
BENCHMARK(DrawFrozenFlight)->Unit(benchmark::kMillisecond);

// Frames of the frozen flight drawn, finished (software rasterising included) and shown.
void drawAndPresent(benchmark::State& state, Flight& f) {
  long allocs = 0, frames = 0;
  for (auto _ : state) {
    long before = allocation_counter::now();
    f.draw();
    allocs += allocation_counter::now() - before;
    ++frames;
    f.window->present();
  }
  report(state, f, allocs, frames);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

// The same as DrawFrozenFlight with the picture finished and shown.
void DrawAndPresentFrozenFlight(benchmark::State& state) {
  Flight& f = flight();
  if (!f.renderer) return state.SkipWithError(f.error.c_str());
  drawAndPresent(state, f);
}
BENCHMARK(DrawAndPresentFrozenFlight)->Unit(benchmark::kMillisecond)->UseRealTime();

// The finished picture on the tall window with the 3D scene at the argument's percent of the
// resolution each way (the screens at the full resolution).
void DrawAndPresentTallFlight(benchmark::State& state) {
  Flight& f = tallFlight();
  if (!f.renderer) return state.SkipWithError(f.error.c_str());
  f.renderer->setSceneScale(static_cast<float>(state.range(0)) / 100);
  for (int i = 0; i < 3; ++i) f.draw();  // the offscreen picture is made once
  drawAndPresent(state, f);
  state.counters["scene_width"] = f.renderer->stats().sceneWidth;
}
BENCHMARK(DrawAndPresentTallFlight)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// A playing flight: one game frame, then its picture. The ball flies on, so later iterations see
// later moments of the same run: one second of it each time.
void PlayAndDrawFlight(benchmark::State& state) {
  Flight& f = flight();
  if (!f.renderer) return state.SkipWithError(f.error.c_str());
  long allocs = 0, frames = 0;
  FrameBudget budget;
  for (auto _ : state) {
    {
      auto timing = budget.frame();
      f.host->frames(1);
      long before = allocation_counter::now();
      f.draw();
      allocs += allocation_counter::now() - before;
    }
    ++frames;
    state.PauseTiming();
    f.window->present();
    state.ResumeTiming();
  }
  report(state, f, allocs, frames);
  budget.report(state);
}
BENCHMARK(PlayAndDrawFlight)->Unit(benchmark::kMillisecond)->Iterations(60);

}  // namespace
