#pragma once
// The catapult's colour sets, changed by a tap on the catapult before a throw.

namespace engine {
class Runtime;
}
class RunContext;

namespace scene {

// Puts the colour changer on the world's "catapult" (built first) with its colour sets, the
// hint that invites the first tap, and binds the screens that allow taps. Call it after the
// world and the screens are built.
void addCatapultColours(engine::Runtime& rt, RunContext& run);

}  // namespace scene
