#pragma once
// The main camera: where the intro starts, and how the flight cameras sit behind the ball.

#include "platform/runtime/math.h"

namespace scene::camera_settings {

// The intro starts high and behind the catapult; at 10 units per second the glide to the
// shooting position takes under two seconds, a short reveal of the catapult.
inline constexpr engine::Vec3 introStart{0, 12, -25};
// Behind and above the ball: the ball sits in the lower third, the course ahead is visible.
inline constexpr engine::Vec3 flightOffset{0, 6, -14};
// The follow controller after a revive closes most of the gap in a fraction of a second.
inline constexpr float followSmoothing = 5;
// A view that takes in the course ahead; the far plane reaches the next segment's start.
inline constexpr float fieldOfView = 60;
inline constexpr float farClip = 1500;
// The ball flies about 15 m ahead of the lens: coins, pickups and rings that come nearer than
// 14 m are between the two and fade out, gone at 9 m, so none of them ever fills the view.
inline constexpr float nearFadeFrom = 9;
inline constexpr float nearFadeTo = 14;
// Before the throw the first coin row rises from the shooting position along the line of sight
// into the top of the view, under the counters: the menu's camera hides it, out to this much past
// its last coin, and from the throw on eases back to the flight's range in this many seconds.
inline constexpr float menuNearFadeMargin = 2;
inline constexpr float menuNearFadeWidth = 6;
inline constexpr float menuNearFadeEase = 0.4f;
// The counters and the run's distance take the top sixth of a 9:16 view. A pickup near enough
// to look like one more button there would sit under them (the first coin row climbs through
// that band just after the throw): pickups nearer than the reach are hidden in the band and
// fade in below it, before the trampoline bar. At the reach a coin is under 4 % of the view.
inline constexpr float topFadeFrom = 1.0f / 6;
inline constexpr float topFadeTo = 0.22f;
inline constexpr float topFadeReach = 60;
// The speed-boost streaks and the "too high" sign sit this far in front of the lens.
inline constexpr engine::Vec3 effectOffset{0, 0, 3};
inline constexpr engine::Vec3 maxSignOffset{0, 1.2f, 4};

}  // namespace scene::camera_settings
