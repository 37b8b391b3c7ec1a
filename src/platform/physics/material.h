#pragma once
// Physics materials: how bouncy and how rough a collider's surface is.

#include <string>

namespace physics {

// How the values of two touching colliders combine. When the two colliders ask for different
// rules, the later one in this list wins: Average < Minimum < Multiply < Maximum.
enum class Combine { Average, Minimum, Multiply, Maximum };

// Shared by colliders through std::shared_ptr: an edit reaches every collider that holds it
// (contacts that start after the edit see it).
struct PhysicMaterial {
  std::string name;
  float bounciness = 0;         // 0: no bounce; 1: the normal speed comes back whole
  float dynamicFriction = 0.6f; // friction while sliding (the one the solver uses)
  float staticFriction = 0.6f;  // kept for completeness; the solver has one friction value
  Combine frictionCombine = Combine::Average;
  Combine bounceCombine = Combine::Average;
};

// The material of every collider that has none: no bounce, friction 0.6, average rules.
const PhysicMaterial& defaultMaterial();

// One combined value from the two sides' values and rules.
float combine(float a, Combine ruleA, float b, Combine ruleB);

}  // namespace physics
