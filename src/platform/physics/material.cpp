/*
 * Holds one default material, built on first use, and blends pairs of surface values.
 */
#include "platform/physics/material.h"

#include <algorithm>

namespace physics {

const PhysicMaterial& defaultMaterial() {
  static const PhysicMaterial material{"Default"};
  return material;
}

float combine(float a, Combine ruleA, float b, Combine ruleB) {
  // The enumerators' order is their priority: 0.2 with Average and 0.5 with Multiply give 0.1.
  switch (std::max(ruleA, ruleB)) {
    case Combine::Average: return (a + b) * 0.5f;
    case Combine::Minimum: return std::min(a, b);
    case Combine::Multiply: return a * b;
    case Combine::Maximum: return std::max(a, b);
  }
  return (a + b) * 0.5f;
}

}  // namespace physics
