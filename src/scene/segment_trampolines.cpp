// "Trampolines": the mat and the runway where first throws come down, then ground trampolines
// on posts and floating ones on clouds. Each trampoline is the parent of its pad and of the slope
// at the pad's front, so a potion-powered ball that hits either removes the whole trampoline;
// both are what the ball touches (tagged "trampoline") and what dips under it. The runway's pads
// are trampolines of their own under one that draws their common height; the mat keeps the
// height it is built at.

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "game/course/trampoline_controller.h"
#include "game/state/tags.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/segment_layout.h"
#include "scene/segment_parts.h"

namespace scene::segment {
namespace {

using namespace segment_layout;

// A pad `length` long along the course, on the trampoline's origin, drawn as the prop `look`.
void buildPad(engine::Runtime& rt, GameObject* trampoline, float length, segment_looks::Materials& m,
              std::string_view look = "trampoline") {
  GameObject* pad = prop(rt, "pad", trampoline, {}, {padSize.x, padSize.y, length}, look, m.trampoline);
  makeSolid(pad, tags::trampoline, m.trampolineSurface);
}

// A board sloping down by `depth` at `degrees` from the front edge of the pad (on the trampoline's
// origin, `padLength` long), its top a lip above that edge.
void buildFrontSlope(engine::Runtime& rt, GameObject* trampoline, float padLength, float depth, float degrees,
                     segment_looks::Materials& m) {
  float a = degrees * std::numbers::pi_v<float> / 180;
  Vec3 up{0, std::sin(a), std::cos(a)};       // up the slope, towards the pad
  Vec3 inward{0, -std::cos(a), std::sin(a)};  // from the slope's top into the board
  Vec3 top{0, padSize.y / 2 + slopeCrest, -padLength / 2};
  float length = (depth + slopeCrest) / std::sin(a);
  Vec3 centre = top - up * (length / 2) + inward * (slopeThickness / 2);
  GameObject* slope = prop(rt, "slope", trampoline, centre, {padSize.x, slopeThickness, length}, "board", m.trampoline);
  slope->transform().setLocalEulerAngles({-degrees, 0, 0});
  makeSolid(slope, tags::trampoline, m.trampolineSurface);
}

void buildPost(engine::Runtime& rt, GameObject* trampoline, segment_looks::Materials& m) {
  shape(rt, "post", trampoline, {0, -postSize.y / 2 - postTopDrop, 0}, {postSize.x, postSize.y / 2, postSize.z},
        render::MeshKind::Cylinder, m.post);
}

// One trampoline controller for the whole runway: its pads rise and fall together.
void buildRunway(engine::Runtime& rt, GameObject* row, segment_looks::Materials& m) {
  GameObject* runway = group(rt, "Runway", row, {0, groundTrampolineY, runwayFront});
  runway->addComponent<trampolineController>()->isAir = false;
  for (int i = 0; i < runwayPads; ++i) {
    float z = runwayPadLength / 2 + static_cast<float>(i) * (runwayPadLength - runwayOverlap);
    GameObject* trampoline = group(rt, "Trampoline" + std::to_string(i), runway, {0, 0, z});
    dropShadow(trampoline, padShadow, shadowFade);
    buildPad(rt, trampoline, runwayPadLength, m);
    if (i == 0) buildFrontSlope(rt, trampoline, runwayPadLength, slideDepth, slideAngle, m);
    buildPost(rt, trampoline, m);
    for (int carrier : runwaySpawners)
      if (carrier == i) buildSpawner(rt, trampoline, padSpawnerOffset);
  }
}

// A pad on the surface, its top at the mat's height, from the mat's front to the runway's. A
// round trampoline stretched that long would leave its corners bare: it is drawn as a board.
void buildMat(engine::Runtime& rt, GameObject* row, segment_looks::Materials& m) {
  float length = runwayFront - matFront;
  GameObject* mat = group(rt, "Mat", row, {0, matTop - padSize.y / 2, matFront + length / 2});
  buildPad(rt, mat, length, m, "board");
  buildFrontSlope(rt, mat, length, frontSlopeDepth, frontSlopeAngle, m);
}

}  // namespace

void buildTrampolines(engine::Runtime& rt, GameObject* segment) {
  segment_looks::Materials& m = segment_looks::materials(rt);
  GameObject* row = group(rt, "Trampolines", segment);
  buildMat(rt, row, m);
  buildRunway(rt, row, m);
  int n = 0;
  for (const TrampolineSpot& spot : trampolines) {
    float y = spot.isAir ? airTrampolineY : groundTrampolineY;
    GameObject* trampoline = group(rt, "Trampoline" + std::to_string(n++), row, {spot.x, y, spot.z});
    trampoline->addComponent<trampolineController>()->isAir = spot.isAir;
    dropShadow(trampoline, spot.isAir ? cloudPadShadow : padShadow, shadowFade);
    buildPad(rt, trampoline, padSize.z, m);
    buildFrontSlope(rt, trampoline, padSize.z, frontSlopeDepth, frontSlopeAngle, m);
    if (spot.isAir)
      prop(rt, "cloud", trampoline, padCloudOffset, padCloudSize, "cloud", m.padCloud);
    else
      buildPost(rt, trampoline, m);
    if (spot.spawner) buildSpawner(rt, trampoline, padSpawnerOffset);
  }
}

}  // namespace scene::segment
