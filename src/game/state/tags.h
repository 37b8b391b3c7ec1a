#pragma once
// The collider tags, defined once: the scene's builders put them on colliders and the rules
// (the ball's contacts and pickups, the catapult) tell a collider by them.

namespace tags {

// Solid colliders: the ball's contact rules.
inline constexpr const char* ground = "ground";            // the world's surface: the ball is lost
inline constexpr const char* destination = "destination";  // the run's end: completed
inline constexpr const char* trampoline = "trampoline";    // a pad: speed up, coins
inline constexpr const char* hurdle = "hurdle";            // slows the ball
inline constexpr const char* kill = "kill";                // ends the run (a trigger: takes speed away)
inline constexpr const char* rock = "rock";

// Trigger volumes: the ball's pickups.
inline constexpr const char* miss = "miss";            // beside the course: the run fails
inline constexpr const char* cameraoff = "cameraoff";  // near a segment's end: lay the next one
inline constexpr const char* coin = "coin";
inline constexpr const char* circlepoint = "circlepoint";  // a ring passed
inline constexpr const char* booster = "booster";          // a tunnel's mouth or exit
inline constexpr const char* speedBoost = "speedBoost";
inline constexpr const char* coinDouble = "coinDouble";
inline constexpr const char* potion = "potion";
inline constexpr const char* multiplyScore = "multiplyScore";

// The catapult's arm, whose touch throws the ball, and the ball itself.
inline constexpr const char* arm = "arm";
inline constexpr const char* Player = "Player";

}  // namespace tags
