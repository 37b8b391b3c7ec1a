#pragma once
// Turning props, and two behaviours without work that scenes may still carry.

#include <cstdint>

#include "platform/runtime/component.h"
#include "platform/runtime/math.h"

// Turns about its own y axis at `speed` degrees per second; negative once isNegetive was seen.
class Rotator : public engine::Behaviour {
 public:
  float speed = 100;
  bool isNegetive = false;
  std::int32_t x = 1;  // turning sign

  // Sign +1.
  void Start() override;
  // Turns by speed × sign × frame time.
  void Update() override;
};

// Keeps its world Euler angles and adds 100 degrees per second about the vertical axis.
class Rotate : public engine::Behaviour {
 public:
  engine::Vec3 angle{};

  // Remembers the world Euler angles.
  void Start() override;
  // Adds 100°/s about y and writes the angles back.
  void Update() override;
};

// Turns about its own axes by `dir` degrees per second.
class RotateSample : public engine::Behaviour {
 public:
  engine::Vec3 dir{};

  // Turns by dir × frame time.
  void Update() override;
};

// Kept for scenes that carry them; they do nothing and nothing looks them up.
class HurdleInitializer : public engine::Behaviour {};
class left_right : public engine::Behaviour {};
