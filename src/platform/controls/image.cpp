/*
 * Brings the fill amount into range, stores it, then tells the listener.
 */
#include "platform/controls/image.h"

#include <cmath>

namespace controls {

void Image::setFillAmount(float value) {
  fillAmount_ = std::isnan(value) ? 0.0f : engine::clamp01(value);
  if (onFillChanged) onFillChanged(fillAmount_);
}

}  // namespace controls
