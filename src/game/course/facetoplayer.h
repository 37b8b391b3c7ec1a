#pragma once
// A hurdle prop that turns to face the ball while it is 50 to 250 units away, and after 1.5 s
// detaches its spinning child so that it spins on its own (removed again with this object). A
// potion-powered ball breaks it whole.

#include "game/ball/potion_breakable.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

class RotateSample;

class facetoplayer : public PotionBreakable {
 public:
  // Finds "ball", schedules Change in 1.5 s.
  void Start() override;
  // Faces the ball within the distance band (both bounds strict).
  void Update() override;
  // The detached spinning child goes with its former parent.
  void OnDestroy() override;
  // Detaches the first RotateSample below and scales it to 9.
  void Change();

 private:
  engine::Ref<engine::GameObject> player;
  engine::Ref<RotateSample> rot;
  engine::Ref<engine::GameObject> coin;
};
