// "Trampolines": ground trampolines on posts and floating ones on clouds. Each trampoline is the
// parent of its pad, so a potion-powered ball that hits the pad removes the whole trampoline;
// the pad is what the ball touches (tagged "trampoline") and what dips under it.

#include <string>

#include "game/course/trampoline_controller.h"
#include "game/state/tags.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/segment_layout.h"
#include "scene/segment_parts.h"

namespace scene::segment {

void buildTrampolines(engine::Runtime& rt, GameObject* segment) {
  using namespace segment_layout;
  segment_looks::Materials& m = segment_looks::materials(rt);
  GameObject* row = group(rt, "Trampolines", segment);
  int n = 0;
  for (const TrampolineSpot& spot : trampolines) {
    float y = spot.isAir ? airTrampolineY : groundTrampolineY;
    GameObject* trampoline = group(rt, "Trampoline" + std::to_string(n++), row, {spot.x, y, spot.z});
    trampoline->addComponent<trampolineController>()->isAir = spot.isAir;
    dropShadow(trampoline, spot.isAir ? cloudPadShadow : padShadow, shadowFade);
    GameObject* pad = prop(rt, "pad", trampoline, {}, padSize, "trampoline", m.trampoline);
    makeSolid(pad, tags::trampoline, m.trampolineSurface);
    if (spot.isAir)
      prop(rt, "cloud", trampoline, padCloudOffset, padCloudSize, "cloud", m.padCloud);
    else
      shape(rt, "post", trampoline, {0, -postSize.y / 2 - postTopDrop, 0}, {postSize.x, postSize.y / 2, postSize.z},
            render::MeshKind::Cylinder, m.post);
    if (spot.spawner) buildSpawner(rt, trampoline, padSpawnerOffset);
  }
}

}  // namespace scene::segment
