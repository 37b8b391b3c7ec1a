#include "platform/controls/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/object.h"
#include "platform/runtime/transform.h"

namespace controls {

CanvasMapping CanvasMapping::forScreen(float screenWidth, float screenHeight) {
  if (!(screenWidth > 0) || !(screenHeight > 0)) return {0, {}};
  float scale = std::min(screenWidth / kReferenceWidth, screenHeight / kReferenceHeight);
  engine::Vec2 offset{(screenWidth - kReferenceWidth * scale) * 0.5f, (screenHeight - kReferenceHeight * scale) * 0.5f};
  return {scale, offset};
}

engine::Vec2 CanvasMapping::toReference(engine::Vec2 screen) const {
  if (scale <= 0) return {};
  return (screen - offset) * (1 / scale);
}

ScreenRect CanvasMapping::toScreen(engine::Vec2 referenceCentre, engine::Vec2 referenceSize) const {
  engine::Vec2 half = referenceSize * 0.5f;
  return {toScreen(referenceCentre - half), toScreen(referenceCentre + half)};
}

Rect::Placed Rect::placed() const {
  Placed p{anchoredPosition, size};
  for (const engine::GameObject* o = &gameObject(); o; o = o->parent()) {
    const engine::Transform& t = o->transform();
    engine::Vec3 scale = t.localScale(), shift = t.localPosition();
    const Rect* own = o->getComponent<Rect>();
    engine::Vec2 pivot = own ? own->anchoredPosition : p.centre;
    engine::Vec2 grow{scale.x, scale.y};
    p.centre = pivot + engine::Vec2{(p.centre.x - pivot.x) * grow.x, (p.centre.y - pivot.y) * grow.y} +
               engine::Vec2{shift.x, shift.y};
    p.size = {p.size.x * std::abs(grow.x), p.size.y * std::abs(grow.y)};
    if (o->getComponent<Canvas>()) break;
  }
  return p;
}

ScreenRect Rect::screenRect(const CanvasMapping& mapping) const {
  Placed p = placed();
  return mapping.toScreen(p.centre, p.size);
}

ScreenRect Rect::screenRect(float screenWidth, float screenHeight) const {
  return screenRect(CanvasMapping::forScreen(screenWidth, screenHeight));
}

}  // namespace controls
