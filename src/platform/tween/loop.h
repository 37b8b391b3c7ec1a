#pragma once
// Loop types: what a tween does when its time runs out. Numbers are fixed by scene data.

#include <optional>
#include <string_view>

namespace tween {

enum class LoopType : int { none = 0, loop = 1, pingPong = 2 };

// The loop type's name as scene data writes it ("pingPong"); empty for a value outside the list.
std::string_view loopName(LoopType type);
// The loop type of that name, letter case ignored; nothing for an unknown name.
std::optional<LoopType> loopFromName(std::string_view name);
// The loop type of that number; none for a number outside 0..2.
LoopType loopFromNumber(int number);

// Where a tween stands after `elapsed` seconds (counted after its delay) of a `duration`-long run.
struct LoopPhase {
  float percentage = 0;   // the curve's t, 0..1
  bool complete = false;  // only a none tween completes; it then rests at percentage 1
};

// none runs once and completes; loop jumps back to 0 at every multiple of the duration;
// pingPong runs 0 → 1 in one duration and back 1 → 0 in the next, forever. A duration of zero
// or less completes at once at percentage 1 whatever the loop type, since it could never advance.
LoopPhase loopPhase(LoopType type, float elapsed, float duration);

// The elapsed time folded into one repeat of the loop, giving the same phase, so that an endless
// tween keeps its clock small and precise; a none tween's time is returned as it is.
float wrapElapsed(LoopType type, float elapsed, float duration);

}  // namespace tween
