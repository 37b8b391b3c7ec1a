#pragma once
// The run of the loaded game scene. The scene's build makes it first and hands it to every
// behaviour it makes; the game reaches it only through what it was handed. The drivers outside
// the game (the host, tests, benchmarks) find the loaded scene's run here.

class RunContext;

namespace engine {
class Runtime;
}

namespace scene {

// A new run for the scene being built; the last scene's run goes (its objects are gone by then).
RunContext& startRun(engine::Runtime& rt);
// No run: a scene without one (the demo scene) is being built.
void endRun(engine::Runtime& rt);
// The loaded scene's run, or null.
RunContext* currentRun(engine::Runtime& rt);
// The run of the scene being built, for the templates the game copies in play (a course
// segment), whose builders take only the runtime; an error without one.
RunContext& buildingRun(engine::Runtime& rt);

}  // namespace scene
