#pragma once
// A course object that a potion-powered ball breaks whole: the ball's kill rule removes the
// object carrying this (a hurdle with all its parts), not only the part it touched. Course
// objects derive from it, so the ball's rules need no course type.

#include "platform/runtime/component.h"

class PotionBreakable : public engine::Behaviour {};
