#pragma once
// The fill sweep of a bar: while enabled, moves an Image's fill amount from where it is up to 1,
// down to 0 and back, in scaled time (time scale 0 holds it still). Disabled, it leaves the fill
// where it is; enabling it again continues from there in the same direction.

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"

namespace controls {

class Image;

class Animation : public engine::Behaviour {
 public:
  // Seconds for a sweep from 0 to 1 (and again from 1 to 0); 0 or less holds the fill still.
  float period = 1.2f;
  // The image whose fill sweeps; empty means the Image on this object.
  engine::Ref<Image> target;

  // True while the sweep climbs towards 1.
  bool rising() const { return rising_; }
  void Update() override;

 private:
  bool rising_ = true;
};

}  // namespace controls
