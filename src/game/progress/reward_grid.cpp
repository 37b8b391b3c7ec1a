/*
 * Lays active child entries out row by row, moving each with all its nested controls. Entries that
 * are inactive or lack a Rect take no cell, and a repeated call moves nothing further.
 */
#include "game/progress/reward_grid.h"

#include "platform/controls/canvas.h"
#include "platform/runtime/object.h"

namespace {
void shiftControls(engine::GameObject& object, engine::Vec2 step) {
  if (auto* rect = object.getComponent<controls::Rect>()) rect->anchoredPosition = rect->anchoredPosition + step;
  for (engine::GameObject* child : object.children()) shiftControls(*child, step);
}
}  // namespace

void RewardGrid::arrange() {
  int perRow = columns < 1 ? 1 : columns;
  int cell = 0;
  for (engine::GameObject* entry : gameObject().children()) {
    if (!entry->activeSelf()) continue;
    auto* rect = entry->getComponent<controls::Rect>();
    if (!rect) continue;
    // With three columns, cell 4 lands in column 1, row 1; y decreases with each row.
    engine::Vec2 centre{firstCell.x + static_cast<float>(cell % perRow) * cellStep.x,
                        firstCell.y - static_cast<float>(cell / perRow) * cellStep.y};
    shiftControls(*entry, centre - rect->anchoredPosition);
    ++cell;
  }
}
