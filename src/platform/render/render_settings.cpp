/*
 * Turns distance into linear fog cover, or a hard edge when fogEnd is not beyond fogStart.
 */
#include "platform/render/render_settings.h"

namespace render {

float RenderSettings::fogAmount(float distance) const {
  if (!fog) return 0;
  if (fogEnd <= fogStart) return distance >= fogEnd ? 1.0f : 0.0f;
  return engine::clamp01((distance - fogStart) / (fogEnd - fogStart));
}

}  // namespace render
