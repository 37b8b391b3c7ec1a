#pragma once
// The demo scene (index 1): a small stage with a camera that tilts on two buttons and follows a
// tapped prop from above, and the way back to the game; plus the game's entry to it.

namespace engine {
class Runtime;
}

namespace scene {

// Builds the demo scene into the scene being built.
void buildDemoScene(engine::Runtime& rt);
// Puts the demo button on the game's pre-menu (call after the screens are built).
void addDemoSceneEntry(engine::Runtime& rt);

}  // namespace scene
