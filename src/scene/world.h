#pragma once
// The world part of the game scene: main camera, catapult with arm and ball, launcher, markers,
// the run controller, the swipe detector, the skin manager, the effect templates and the first
// course segment.

namespace engine {
class Runtime;
}
class RunContext;

namespace scene {

// Builds the world objects into the scene being built and registers the effect templates.
void buildWorld(engine::Runtime& rt, RunContext& run);

}  // namespace scene
