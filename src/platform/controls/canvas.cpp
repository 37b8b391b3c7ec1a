/*
 * Turns positions laid out in a fixed reference space into screen rectangles. CanvasMapping fits
 * that space by one uniform scale and centres it; Rect gathers the shifts and scales from its
 * object up to the canvas, then hands the result to the mapping. An enabled Canvas is enlisted
 * with the Ui service and forwards structure changes to it.
 */
#include "platform/controls/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/controls/ui.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/transform.h"

namespace controls {

CanvasMapping CanvasMapping::forScreen(float screenWidth, float screenHeight, SafeInsets insets) {
  // Written as negations so that NaN is caught too; the zero scale makes toReference() return the
  // origin instead of dividing by zero.
  if (!(screenWidth > 0) || !(screenHeight > 0)) return {0, {}};
  float scale = std::min(screenWidth / kReferenceWidth, screenHeight / kReferenceHeight);
  engine::Vec2 offset{(screenWidth - kReferenceWidth * scale) * 0.5f, (screenHeight - kReferenceHeight * scale) * 0.5f};
  // The insets come from the page or the device: a wild one must not throw the counters off
  // the screen.
  auto inset = [limit = screenHeight * 0.25f](float v) { return v > 0 ? std::min(v, limit) : 0.0f; };
  // With a margin of 100 and an inset of 30, edge controls move 70 outward; with no margin they
  // move 30 inward.
  return {scale, offset, offset.y - inset(insets.top), offset.y - inset(insets.bottom)};
}

engine::Vec2 CanvasMapping::toReference(engine::Vec2 screen) const {
  if (scale <= 0) return {};
  return (screen - offset) * (1 / scale);
}

ScreenRect CanvasMapping::toScreen(engine::Vec2 referenceCentre, engine::Vec2 referenceSize, Edge edge) const {
  engine::Vec2 half = referenceSize * 0.5f;
  ScreenRect r{toScreen(referenceCentre - half), toScreen(referenceCentre + half)};
  // Top moves both sides and keeps the height; Both moves only the outer sides, so the rectangle
  // stretches.
  if (edge == Edge::Top || edge == Edge::Both) r.max.y += topShift;
  if (edge == Edge::Top) r.min.y += topShift;
  if (edge == Edge::Bottom || edge == Edge::Both) r.min.y -= bottomShift;
  if (edge == Edge::Bottom) r.max.y -= bottomShift;
  return r;
}

void Canvas::OnEnable() {
  gameObject().addStructureWatch(*this);
  runtime().service<Ui>().enlist(*this);
}

void Canvas::OnDisable() {
  gameObject().removeStructureWatch(*this);
  runtime().service<Ui>().discharge(*this);
}

void Canvas::structureChanged(bool moved) { runtime().service<Ui>().canvasChanged(moved); }

Rect::Placed Rect::placed() const {
  Placed p{anchoredPosition, size, edge};
  for (const engine::GameObject* o = &gameObject(); o; o = o->parent()) {
    const engine::Transform& t = o->transform();
    engine::Vec3 scale = t.localScale(), shift = t.localPosition();
    const Rect* own = o->getComponent<Rect>();
    // The nearest Top or Bottom wins; an ancestor's Both is not inherited.
    if (own && p.edge == Edge::None && (own->edge == Edge::Top || own->edge == Edge::Bottom)) p.edge = own->edge;
    engine::Vec2 pivot = own ? own->anchoredPosition : p.centre;
    engine::Vec2 grow{scale.x, scale.y};
    // Centre 30, pivot 10, scale 2 and shift 5 give 10 + 20 * 2 + 5 = 55.
    p.centre = pivot + engine::Vec2{(p.centre.x - pivot.x) * grow.x, (p.centre.y - pivot.y) * grow.y} +
               engine::Vec2{shift.x, shift.y};
    p.size = {p.size.x * std::abs(grow.x), p.size.y * std::abs(grow.y)};
    if (o->getComponent<Canvas>()) break;
  }
  return p;
}

ScreenRect Rect::screenRect(const CanvasMapping& mapping) const {
  Placed p = placed();
  return mapping.toScreen(p.centre, p.size, p.edge);
}

ScreenRect Rect::screenRect(float screenWidth, float screenHeight) const {
  return screenRect(CanvasMapping::forScreen(screenWidth, screenHeight));
}

}  // namespace controls
