// The runtime's own cost: a frame over many behaviours, a template built and removed, a whole
// scene torn down, and a touch-down on the screens amid a changing scene.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/controls/controls.h"
#include "platform/render/mesh_renderer.h"
#include "platform/runtime/runtime.h"

namespace {
struct Spinner : engine::Behaviour {
  float angle = 0;
  void Update() override { angle += 90 * runtime().time().deltaTime; }
};
struct Idle : engine::Behaviour {};  // no per-frame hook: must cost nothing per frame
struct Pusher : engine::Behaviour {
  void FixedUpdate() override {}
};
struct Follower : engine::Behaviour {
  void LateUpdate() override {}
};

void FrameOver2000Objects(benchmark::State& state) {
  engine::Runtime rt;
  for (int i = 0; i < 2000; ++i) {
    auto* o = rt.createObject("prop");
    o->addComponent<Spinner>();
    o->addComponent<Idle>();
  }
  rt.frame(1 / 60.f);
  for (auto _ : state) rt.frame(1 / 60.f);
}
BENCHMARK(FrameOver2000Objects);

void BuildAndRemove500ObjectTemplate(benchmark::State& state) {
  engine::Runtime rt;
  rt.registerTemplate("segment", [](engine::Runtime& r) {
    auto* root = r.createObject("segment");
    for (int group = 0; group < 10; ++group) {
      auto* g = r.createObject("group", root);
      for (int i = 0; i < 49; ++i) r.createObject("piece", g)->addComponent<Idle>();
    }
    return root;
  });
  for (auto _ : state) {
    auto* copy = rt.instantiate("segment", {0, 0, 1450});
    rt.destroy(copy);
    rt.frame(1 / 60.f);
  }
}
BENCHMARK(BuildAndRemove500ObjectTemplate);

// A scene load removes every object of the old scene at once. Groups of 50 objects under a root,
// each on every per-frame list and drawn: each removal should cost the same however large the
// scene, so the time per object stays flat as the scene grows.
void SceneTeardown(benchmark::State& state) {
  const auto objects = static_cast<int>(state.range(0));
  engine::Runtime rt;
  rt.registerScene(0, [objects](engine::Runtime& r) {
    for (int made = 0; made < objects;) {
      auto* group = r.createObject("group");
      for (int i = 0; i < 50 && made < objects; ++i, ++made) {
        auto* o = r.createObject("piece", group);
        o->addComponent<Spinner>();
        o->addComponent<Pusher>();
        o->addComponent<Follower>();
        o->addComponent<render::MeshRenderer>();
      }
    }
  });
  rt.registerScene(1, [](engine::Runtime&) {});
  for (auto _ : state) {
    state.PauseTiming();
    rt.loadSceneNow(0);
    rt.frame(1 / 60.f);  // started, as a scene that has been played is
    state.ResumeTiming();
    rt.loadSceneNow(1);
  }
  state.counters["per_object"] =
      benchmark::Counter(static_cast<double>(objects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(SceneTeardown)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
}  // namespace

namespace {
// A touch-down and its release on the screens (four canvases of 50 controls) while the rest of
// the scene changes make-up at every touch, as in flight (a pickup switched off, a piece moved
// under another parent): the cost stays flat however many objects the scene holds.
void TouchDownAmidAChangingScene(benchmark::State& state) {
  const auto objects = static_cast<int>(state.range(0));
  engine::Runtime rt;
  auto& ui = rt.service<controls::Ui>();
  for (int c = 0; c < 4; ++c) {
    auto* canvas = rt.createObject("canvas");
    canvas->addComponent<controls::Canvas>(c);
    for (int i = 0; i < 50; ++i) {
      auto* control = rt.createObject("control", canvas);
      control->addComponent<controls::Rect>(engine::Vec2{20.f * static_cast<float>(i), 100.f * static_cast<float>(c)},
                                            engine::Vec2{10, 10});
      control->addComponent<controls::Button>();
    }
  }
  std::vector<engine::GameObject*> groups;
  for (int made = 0; made < objects; made += 50) {
    groups.push_back(rt.createObject("group"));
    for (int i = 1; i < 50; ++i) rt.createObject("piece", groups.back());
  }
  engine::GameObject* pickup = groups.front()->child(1);
  engine::GameObject* piece = groups.back()->child(1);
  bool flip = false;
  for (auto _ : state) {
    pickup->setActive(flip);
    piece->setParent(flip ? groups.front() : groups.back());
    flip = !flip;
    benchmark::DoNotOptimize(ui.pointerDown({540, 960}));
    ui.pointerUp({540, 960});
  }
  state.counters["gatherings"] = static_cast<double>(ui.gatherings());
}
BENCHMARK(TouchDownAmidAChangingScene)->Arg(1000)->Arg(10000);
}  // namespace
