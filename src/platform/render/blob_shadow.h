#pragma once
// A soft round shadow on the surface below a thing, instead of real shadow mapping: it shows how
// high a ball or a floating object is and where it stands, for the cost of one small quad. The
// disc darkens and tightens as the thing comes down, and fades out as it climbs away.

#include "platform/render/draw_list.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/math.h"

namespace engine {
class GameObject;
}

namespace render {

class BlobShadow : public engine::Behaviour, public DrawListMember {
 public:
  float size = 2;           // the disc's diameter when the thing touches the surface, meters
  float fadeHeight = 60;    // at this height above the surface the shadow is gone, meters
  float darkness = 0.45f;   // the disc's opacity at its centre when touching
  // Where the disc lies: without a caster, on the level planeY under this object, which may move
  // or bob; with a caster, at this object's own place (a point found on what lies below it),
  // and the height is the caster's above that point.
  float planeY = 0;
  engine::Ref<engine::GameObject> caster;

  struct Disc {
    engine::Vec3 centre;
    float radius = 0;
    float alpha = 0;  // 0: nothing to draw
  };
  // The disc as it lies this frame.
  Disc disc() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace render
