#include "scene/current_run.h"

#include <memory>
#include <stdexcept>

#include "game/state/run_context.h"
#include "platform/runtime/runtime.h"

namespace scene {
namespace {

// Kept by the runtime, so each runtime has its own and a run outlives its scene's objects until
// the next build replaces it.
struct RunSlot : engine::Service {
  explicit RunSlot(engine::Runtime&) {}
  std::unique_ptr<RunContext> run;
};

}  // namespace

RunContext& startRun(engine::Runtime& rt) {
  auto& slot = rt.service<RunSlot>();
  slot.run = std::make_unique<RunContext>();
  return *slot.run;
}

void endRun(engine::Runtime& rt) { rt.service<RunSlot>().run.reset(); }

RunContext* currentRun(engine::Runtime& rt) { return rt.service<RunSlot>().run.get(); }

RunContext& buildingRun(engine::Runtime& rt) {
  RunContext* run = currentRun(rt);
  if (!run) throw std::logic_error("a course template is built outside a game scene's run");
  return *run;
}

}  // namespace scene
