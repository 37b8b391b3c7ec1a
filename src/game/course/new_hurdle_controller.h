#pragma once
// A hurdle of the second kind: lifted to its variant's height ("Type1"/"Type3" 100, "Type2" 20)
// and showing the variant only while the ball is within 400 units.

#include <cstdint>

#include "platform/runtime/component.h"

class NewHurdleController : public engine::Behaviour {
 public:
  std::int32_t dir = 0;  // index of the variant child (scene)

  static constexpr float showDistance = 400;

  // Lifts the hurdle to its variant's height (a name without a marker stays put).
  void Start() override;
  // The variant shows while the ball is closer than showDistance.
  void Update() override;
};
