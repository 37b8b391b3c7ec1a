/*
 * Turns elapsed seconds into a curve position for each loop type, and converts loop types to and
 * from names and numbers. A track folds its running time with wrapElapsed and hands the result to
 * loopPhase, so both must agree on how long one repeat lasts. Nothing here keeps state; the clock
 * belongs to the caller.
 */
#include "platform/tween/loop.h"

#include <array>
#include <cmath>

#include "platform/tween/names.h"

namespace tween {
namespace {

// Indexed by the enum's numeric value, so the order must match LoopType.
constexpr std::array<std::string_view, 3> kNames = {"none", "loop", "pingPong"};

// How long one repeat lasts: a ping-pong goes there and back.
float cycleLength(LoopType type, float duration) {
  return type == LoopType::pingPong ? 2 * duration : duration;
}

}  // namespace

std::string_view loopName(LoopType type) {
  int n = static_cast<int>(type);
  return (n >= 0 && n < static_cast<int>(kNames.size())) ? kNames[static_cast<std::size_t>(n)]
                                                         : std::string_view{};
}

std::optional<LoopType> loopFromName(std::string_view name) {
  for (std::size_t n = 0; n < kNames.size(); ++n) {
    if (equalsIgnoreCase(kNames[n], name)) return static_cast<LoopType>(n);
  }
  return std::nullopt;
}

LoopType loopFromNumber(int number) {
  return (number >= 0 && number < static_cast<int>(kNames.size())) ? static_cast<LoopType>(number)
                                                                   : LoopType::none;
}

LoopPhase loopPhase(LoopType type, float elapsed, float duration) {
  if (duration <= 0) return {1, true};
  if (elapsed < 0) elapsed = 0;
  switch (type) {
    case LoopType::loop:
      return {std::fmod(elapsed, duration) / duration, false};
    case LoopType::pingPong: {
      // With duration 2, elapsed 5 leaves 1 and gives phase 0.5; elapsed 3 gives 1.5, mirrored to
      // 0.5 on the way back.
      float phase = std::fmod(elapsed, 2 * duration) / duration;
      return {phase <= 1 ? phase : 2 - phase, false};
    }
    case LoopType::none:
      break;
  }
  if (elapsed >= duration) return {1, true};
  return {elapsed / duration, false};
}

float wrapElapsed(LoopType type, float elapsed, float duration) {
  if (type != LoopType::loop && type != LoopType::pingPong) return elapsed;
  if (duration <= 0 || elapsed < 0) return elapsed;
  // Folding a ping-pong by a single duration would lose its return half.
  return std::fmod(elapsed, cycleLength(type, duration));
}

}  // namespace tween
