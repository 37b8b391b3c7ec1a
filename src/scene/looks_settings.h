#pragma once
// The colours of the worlds, the catapult, the ball picker and the markers.

#include <array>

#include "platform/runtime/math.h"
#include "scene/ball_skins.h"

namespace scene::looks {

// World 0 is water, world 1 dry ground: fog and trampolines match each world's mood.
inline constexpr std::array<engine::Color, 2> fogColors{{{0.55f, 0.75f, 0.90f}, {0.85f, 0.75f, 0.60f}}};
inline constexpr std::array<engine::Color, 2> trampolineColors{{{1.00f, 0.45f, 0.10f}, {0.15f, 0.55f, 1.00f}}};

// The picker's colours; index n costs n × 1000 coins, 0 is free. They paint the starter ball,
// so colour 0 is the starter's own colour: stepping back to it gives the ball back as it came.
inline constexpr std::array<engine::Color, 6> playerColor{{
    ballSkins.front().colour, {0.95f, 0.25f, 0.25f}, {0.25f, 0.85f, 0.35f}, {0.25f, 0.45f, 0.95f}, {1, 0.85f, 0.1f}, {0.7f, 0.3f, 0.9f},
}};
// The ambient-light cycle: day, dusk, night.
inline constexpr std::array<engine::Color, 3> skyColor{{{0.45f, 0.45f, 0.50f}, {0.45f, 0.30f, 0.30f}, {0.15f, 0.15f, 0.25f}}};

// A wooden arm on a stone base, as a catapult reads at a glance.
inline constexpr engine::Color catapult{0.45f, 0.28f, 0.15f};
inline constexpr engine::Color catapultBase{0.30f, 0.30f, 0.32f};
// The "too high" sign: the warning red of the whole game.
inline constexpr engine::Color danger{0.85f, 0.10f, 0.10f};
// The drop line from the ball to its shadow: red, slightly see-through so it never hides the course.
inline constexpr engine::Color marker{1.0f, 0.2f, 0.2f, 0.8f};
// The direction arrows: a pale hint on the ground, not a target.
inline constexpr engine::Color arrows{1, 1, 1, 0.7f};

}  // namespace scene::looks
