#pragma once
// The game's scenes: index 0 is the game, index 1 the demo scene.

namespace engine {
class Runtime;
}
class RunContext;

namespace scene {

inline constexpr int kGameScene = 0;  // the scene a restart reloads
inline constexpr int kDemoScene = 1;

// Registers both scenes, every template the game copies at run time, and the props and
// pictures the renderer draws by name.
void registerGame(engine::Runtime& rt);

// Builds the whole game scene into the current build, with its run: the world, then
// buildMenus; a collaborator of the run that the build left out is an error here.
void buildGameScene(engine::Runtime& rt);
// Builds the managers and every screen of `run`, without the world (tests build small scenes on
// it).
void buildMenus(engine::Runtime& rt, RunContext& run);

}  // namespace scene
