#include "platform/controls/canvas.h"

#include <algorithm>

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

ScreenRect Rect::screenRect(float screenWidth, float screenHeight) const {
  return screenRect(CanvasMapping::forScreen(screenWidth, screenHeight));
}

}  // namespace controls
