#pragma once
// Where a run starts from, as a scene load is about to build its scene: what the host captures
// into the run's record, and what a replay puts back in the same place so that the build sees
// the same game. Both run between the old scene's removal and the new one's build.
//
// What a start holds and why (run_record.h has its layout): the saved values the game reads
// (scene/saved_keys.h), the class-wide fields that outlive a load, the random seed, the screen.
// A later load of a launch also goes on with what that launch built before: the runtime's
// clocks, the daily-reward calendar (kept across loads), the ad networks, the fingers held.
// The ad networks' dice and the calendar's own reading of the clock at launch are not kept:
// every build plays at certain odds, and the calendar's clock is kept as it stands.

#include "app/host/host_state.h"
#include "app/replay/run_record.h"

namespace app {

replay::RunStart captureRunStart(Host::State& s, int sceneIndex, bool firstLoad);
// The screen as the game sees it now: its size and safe insets.
replay::ScreenShape screenShapeOf(engine::Runtime& rt);
// Puts `start` back: saved values, class-wide fields, the screen and what it carries. Its seed
// is the runtime's to take (Runtime::seedNextScene, before the load).
void applyRunStart(Host::State& s, const replay::RunStart& start);
// Puts back only what `start`'s launch kept across its loads: the class-wide fields and what it
// carries. A host that goes on with another host's launch keeps its own store and screen.
void applyLaunchState(Host::State& s, const replay::RunStart& start);

}  // namespace app
