#pragma once
// demo: in the demo scene, a scene-switch button shown only while a rewarded video is ready,
// and the switch itself.

#include <cstdint>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

class demo : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> but;  // the switch button (scene)

  // `but` is shown exactly while a rewarded video is available.
  void Update() override;
  // Loads the scene of build index s in place of this one (bound to a button).
  void next(std::int32_t s);
};
