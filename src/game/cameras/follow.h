#pragma once
// Follow settings kept on an object for the scene's sake; it has no behaviour of its own.

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/math.h"

class Follow : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;  // (scene)
  engine::Vec3 offset{};  // (scene)
  float speed = 5;
};
