#pragma once
// An ordinary hurdle is scattered around its template position; a cannon hurdle moves into its
// segment's "Hurdles" group after a short wait. A potion-powered ball destroys the whole object
// carrying this behaviour.

#include <cstdint>

#include "game/ball/potion_breakable.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/routine.h"

class HurdleController : public PotionBreakable {
 public:
  engine::Ref<engine::GameObject> child;  // the direct child "Cannon", if any
  float speed = 0.4f;  // no operation reads it
  std::int32_t dir = 0;  // no operation reads it
  std::int32_t ChildActicatedno = 0;  // no operation reads it

  // Cannon: re-parent in 0.5 s; otherwise local position += (int −7..6, real 10..100, 0).
  void Start() override;

 private:
  // 0.5 s later: joins the "Hurdles" group under its grandparent, keeping its place.
  engine::Routine MoveIntoHurdles();
};
