#pragma once
// The tween library: animate a scene object with a table of named arguments.
//
//   tween::rotateTo(arm, tween::Args().set("z", 90).set("time", 1).set("EaseType", "spring"));
//
// Keys (letter case ignored; see args.h):
//   "x", "y", "z"      one axis each; axes left out keep their value (or add nothing)
//   "position", "rotation", "scale"   the whole target vector of a To, From or Update
//   "amount"           the whole vector of an Add, By, Punch or Shake
//   "time"             seconds of one run, default 1
//   "delay"            seconds before the tween begins, default 0
//   "EaseType"         curve by name, number or EaseType, default easeOutExpo
//   "LoopType"         none (default), loop or pingPong (there and back, forever)
//   "islocal"          position and rotation in the parent's space; default the world's
//   "ignoretimescale"  run in real time, so the tween moves while the game is paused
//   "oncomplete"       std::function<void()> run when a tween that does not loop has finished
// Rotations are Euler angles in degrees. Timing, channels and completion follow tweener.h:
// a tween moves from the frame after the call, and a newer tween of a channel replaces the
// running one. Per-frame Update operations instead move at once, a share of the way to their
// target in this frame's time ("time" sets how sluggish), and are meant to be called every frame.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/math.h"
#include "platform/tween/args.h"

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

namespace tween {

// ---- scale (always the local scale) ----
// To "scale" or the given axes.
void scaleTo(engine::GameObject& target, const Args& args);
// Jumps to "scale" or the given axes, then back to the scale it had.
void scaleFrom(engine::GameObject& target, const Args& args);
// Adds "amount" (or the axes) to the scale over the run.
void scaleAdd(engine::GameObject& target, const Args& args);
// Multiplies the scale by "amount" (or the axes; one for those left out) over the run.
void scaleBy(engine::GameObject& target, const Args& args);
// Swells by "amount" (or the axes) and comes back to the scale it had.
void punchScale(engine::GameObject& target, const Args& args);
// Shakes the scale by up to "amount" (or the axes), dying down to the scale it had.
void shakeScale(engine::GameObject& target, const Args& args);
// Per frame: a step towards "scale" or the given axes.
void scaleUpdate(engine::GameObject& target, const Args& args);

// ---- position ----
// To "position" or the given axes; with "path" (a vector of points) it runs instead along a
// smooth curve from where it stands through every point in order.
void moveTo(engine::GameObject& target, const Args& args);
// Jumps to "position" or the given axes, then back to where it was.
void moveFrom(engine::GameObject& target, const Args& args);
// Moves by "amount" (or the axes) over the run.
void moveAdd(engine::GameObject& target, const Args& args);
// The same as moveAdd: the offset is added over the run.
void moveBy(engine::GameObject& target, const Args& args);
// Kicks out by "amount" (or the axes) and comes back to where it was.
void punchPosition(engine::GameObject& target, const Args& args);
// Shakes by up to "amount" (or the axes), dying down to where it was.
void shakePosition(engine::GameObject& target, const Args& args);
// Per frame: a step towards "position" or the given axes.
void moveUpdate(engine::GameObject& target, const Args& args);

// ---- rotation (Euler degrees) ----
// To "rotation" or the given axes, each axis the shorter way round.
void rotateTo(engine::GameObject& target, const Args& args);
// Jumps to "rotation" or the given axes, then back the shorter way to the rotation it had.
void rotateFrom(engine::GameObject& target, const Args& args);
// Turns about the object's own axes by "amount" (or the axes) degrees; 360 is a whole turn.
void rotateAdd(engine::GameObject& target, const Args& args);
// Like rotateAdd with the amount counted in whole turns (0.5 is half a turn).
void rotateBy(engine::GameObject& target, const Args& args);
// Swings about its own axes by "amount" (or the axes) degrees and back to the rotation it had.
void punchRotation(engine::GameObject& target, const Args& args);
// Shakes about its own axes by up to "amount" (or the axes) degrees, dying down to the rotation it had.
void shakeRotation(engine::GameObject& target, const Args& args);
// Per frame: a step towards "rotation" or the given axes, the shorter way round.
void rotateUpdate(engine::GameObject& target, const Args& args);

// ---- sound (the object's audio::AudioSource; one is added when it has none) ----
// Plays "Audioclip" (an audio::ClipRef) once over whatever the source plays, after "delay",
// with the source set to "volume" and "pitch" when they are given.
void stab(engine::GameObject& target, const Args& args);
// Fades the source's volume and pitch to "volume" and "pitch"; either left out keeps its value.
void audioTo(engine::GameObject& target, const Args& args);
// Sets the source to "volume" and "pitch" (those given), then fades back to the values it had.
void audioFrom(engine::GameObject& target, const Args& args);
// Per frame: a step of volume and pitch towards "volume" and "pitch" (those given).
void audioUpdate(engine::GameObject& target, const Args& args);

// ---- paths ----
// Registers (or replaces) a path for moveTo's "path" under a name.
void registerPath(engine::Runtime& runtime, std::string name, std::vector<engine::Vec3> points);
// The points registered under `name`; empty when there is no such path. Valid until the name is
// registered again.
std::span<const engine::Vec3> findPath(engine::Runtime& runtime, std::string_view name);

// ---- control ----
// Stops every tween of the object where it stands, by removing its tweener (gone at the end of
// the frame). Tweens asked for after this call run on a fresh tweener.
void stopAll(engine::GameObject& target);
// True while the object has a tween waiting or running.
bool isTweening(const engine::GameObject& target);

}  // namespace tween
