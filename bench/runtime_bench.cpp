// The runtime's own cost: a frame over many behaviours, and a template built and removed.
#include <benchmark/benchmark.h>

#include "platform/runtime/runtime.h"

namespace {
struct Spinner : engine::Behaviour {
  float angle = 0;
  void Update() override { angle += 90 * runtime().time().deltaTime; }
};
struct Idle : engine::Behaviour {};  // no per-frame hook: must cost nothing per frame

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
}  // namespace
