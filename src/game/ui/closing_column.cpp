/*
 * Closes the gaps that hidden rows leave in a panel and shortens the panel to fit. bind records
 * each row's place and the panel's edges once, from the full layout; arrange then works from those
 * records, so it can be repeated as rows hide and reappear.
 */
#include "game/ui/closing_column.h"

#include "platform/controls/canvas.h"
#include "platform/runtime/object.h"

namespace {

// Children are moved by the same amount as their parent, at every depth.
void shiftControls(engine::GameObject& object, float dy) {
  if (auto* rect = object.getComponent<controls::Rect>()) rect->anchoredPosition.y += dy;
  for (engine::GameObject* child : object.children()) shiftControls(*child, dy);
}

float centreY(engine::GameObject* o) {
  auto* rect = o ? o->getComponent<controls::Rect>() : nullptr;
  return rect ? rect->anchoredPosition.y : 0;
}

}  // namespace

void ClosingColumn::bind(engine::GameObject* panel, const std::vector<std::vector<engine::GameObject*>>& rows) {
  panel_ = panel;
  rows_.clear();
  for (const auto& parts : rows) {
    Row row;
    for (engine::GameObject* part : parts)
      if (part) row.parts.emplace_back(part);
    if (row.parts.empty()) continue;
    row.slot = centreY(row.parts.front().get());
    rows_.push_back(std::move(row));
  }
  auto* rect = panel ? panel->getComponent<controls::Rect>() : nullptr;
  if (!rect || rows_.empty()) return;
  panelTop_ = rect->anchoredPosition.y + rect->size.y / 2;
  // Taken from the last row, so rows must be given from top to bottom.
  bottomMargin_ = rows_.back().slot - (rect->anchoredPosition.y - rect->size.y / 2);
}

bool ClosingColumn::shown(const Row& row) const {
  for (const auto& part : row.parts)
    if (part && part->activeSelf()) return true;
  return false;
}

void ClosingColumn::arrange() {
  std::size_t slot = 0;
  float lastCentre = 0;
  for (const Row& row : rows_) {
    if (!shown(row)) continue;
    // Shown rows take the recorded places from the top. With places 100, 60 and 20 and the middle
    // row hidden, the third moves up to 60.
    float target = rows_[slot++].slot;
    for (const auto& part : row.parts)
      if (part) shiftControls(*part, target - centreY(part.get()));
    lastCentre = target;
  }
  auto* rect = panel_ ? panel_->getComponent<controls::Rect>() : nullptr;
  // With no row shown, the panel keeps its current size.
  if (!rect || slot == 0) return;
  float bottom = lastCentre - bottomMargin_;
  // The top edge stays fixed: top 140, last centre 60 and margin 40 give bottom 20, height 120 and
  // centre 80.
  rect->size.y = panelTop_ - bottom;
  rect->anchoredPosition.y = (panelTop_ + bottom) / 2;
}
