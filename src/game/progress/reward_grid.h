#pragma once
// The grid that holds the calendar's day entries: lays its children out in rows of `columns`
// cells, left to right and top to bottom, from the first cell's centre. Controls are placed in
// absolute canvas positions, so moving an entry moves every control inside it by the same step.

#include "platform/runtime/component.h"
#include "platform/runtime/math.h"

class RewardGrid : public engine::Behaviour {
 public:
  engine::Vec2 firstCell{0, 0};  // centre of the top-left cell, reference-canvas pixels
  engine::Vec2 cellStep{200, 200};  // from one cell's centre to the next one's (x right, y down)
  int columns = 1;  // cells in a row; below 1 counts as 1

  // Puts each active child's Rect, and the Rects inside it, at its cell.
  void arrange();
};
