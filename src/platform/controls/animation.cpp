#include "platform/controls/animation.h"

#include <cmath>

#include "platform/controls/image.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace controls {

void Animation::Update() {
  Image* image = target ? target.get() : gameObject().getComponent<Image>();
  if (!image || period <= 0) return;
  // Whole round trips change nothing, so only the remainder of the step is walked.
  float step = std::fmod(runtime().time().deltaTime / period, 2.0f);
  float fill = image->fillAmount();
  // A step that passes an end turns there and goes on back with what is left.
  while (step > 0) {
    float room = rising_ ? 1 - fill : fill;
    if (step < room) {
      fill += rising_ ? step : -step;
      break;
    }
    step -= room;
    fill = rising_ ? 1.0f : 0.0f;
    rising_ = !rising_;
  }
  image->setFillAmount(fill);
}

}  // namespace controls
