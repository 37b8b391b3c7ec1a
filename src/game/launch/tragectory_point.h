#pragma once
// Keeps the landing marker and a drop line under the ball while the run is on.

#include "game/state/run_context.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace render {
class LineRenderer;
}

class tragectoryPoint : public engine::Behaviour {
 public:
  explicit tragectoryPoint(RunContext& run) : run_(run) {}

  // Takes the line renderer on this object.
  void Start() override;
  // Running: ray straight down past the ball itself, marker on the hit, line from the ball to
  // the marker.
  // Otherwise: the line is switched off (only the down-force swipe switches it on again).
  void Update() override;

 private:
  engine::Ref<render::LineRenderer> line;
  RunContext& run_;
};
