#pragma once
// The first course segment until the real course replaces it: one of everything the ball's
// contact rules and pickups answer to, placed on the course line. The segment template for later
// segments is the same design, 1450 units long so that copies meet end to end.

#include <array>

#include "platform/runtime/math.h"

namespace scene::course_layout {

// One segment's length; must equal the course builder's spacing.
inline constexpr float segmentLength = 1450;
// The floor under the whole segment (top at y 0), a little longer than the segment so that
// neighbours overlap and no gap opens between them, and starting behind the catapult.
inline constexpr float floorWidth = 120;
inline constexpr float floorThickness = 2;
inline constexpr float floorStart = -30;
inline constexpr float floorEnd = segmentLength + 10;

// Ground trampolines on the course line where throws come down: a full bar lands near 550 m,
// 0.8 near 355 m, half a bar near 140 m; one every 100 m catches most throws. Their height
// (5 to 15) is drawn when they start.
inline constexpr std::array<float, 9> trampolineZ{150, 250, 350, 450, 550, 650, 850, 1050, 1250};
inline constexpr engine::Vec3 trampolinePadSize{20, 1, 40};

// A hurdle further on: a bar that slows the ball and spikes on it that kill.
inline constexpr float hurdleZ = 760;
inline constexpr engine::Vec3 hurdleBarSize{14, 2, 2};
inline constexpr engine::Vec3 hurdleSpikesOffset{0, 2, 0};
inline constexpr engine::Vec3 hurdleSpikesSize{2, 2, 2};

// A rock on the ground: a slow roll into it is fatal, a fast ball glances off.
inline constexpr engine::Vec3 rockCenter{6, 4, 950};
inline constexpr engine::Vec3 rockSize{8, 8, 8};
// A pole that kills whatever touches it, off the trampoline line.
inline constexpr engine::Vec3 killPoleCenter{-8, 15, 1150};
inline constexpr engine::Vec3 killPoleSize{2, 30, 2};

// Side volumes: a ball this far off the course line is lost before it reaches the floor's edge.
inline constexpr float missInner = 45;
inline constexpr float missWidth = 20;
inline constexpr float missHeight = 400;

// The volume that asks for the next segment: two thirds in, so the next one exists long before
// the ball reaches it; thick enough that a ball at 170 m/s cannot step over it.
inline constexpr float nextSegmentZ = 1000;
inline constexpr float nextSegmentThickness = 10;

// The rings of the sky path, at the speed-boost height, 15 apart.
inline constexpr float ringsHeight = 175;
inline constexpr float ringsStartZ = 200;
inline constexpr int ringCount = 8;
inline constexpr float ringSpacing = 15;
inline constexpr float ringDiameter = 6;
inline constexpr float ringDepth = 2;

}  // namespace scene::course_layout
