#pragma once
// The runtime's clocks. Scaled time stops at timeScale 0; unscaled time never stops.

namespace engine {

struct Time {
  float deltaTime = 0;           // scaled, capped frame time; the fixed step inside physics-step hooks
  float unscaledDeltaTime = 0;   // real frame time
  float fixedDeltaTime = 0.02f;  // one physics step
  float time = 0;                // scaled seconds since the runtime began
  float unscaledTime = 0;        // real seconds since the runtime began
  float timeScale = 1;           // 0 pauses physics, scaled waits and routines
  float maximumDeltaTime = 1.0f / 3.0f;  // a long hitch never turns into a huge step
  int maxFixedStepsPerFrame = 8;         // bounds the catch-up after a hitch
  long frameCount = 0;
};

}  // namespace engine
