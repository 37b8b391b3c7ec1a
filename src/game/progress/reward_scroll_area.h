#pragma once
// The scroll area around the calendar's day grid: which part of the list is in view, as a
// vertical position from 1 (top) to 0 (bottom). The window sets it so that the current day is
// in view; the renderer reads it.

#include "platform/runtime/component.h"

class RewardScrollArea : public engine::Behaviour {
 public:
  float verticalNormalizedPosition = 1;
};
