/*
 * Checks how a camera converts between pixels, world points and clip space, which camera counts as
 * the main one, and how things fade near the eye. The conversions test each other: rays made from
 * pixels are followed into the world, and the points found there go back through
 * worldToScreenPoint() or the matrices. Pixels count from the bottom left with y going up, and a
 * point's screen z is its depth in front of the camera. The main camera is looked up again after
 * each change of tag, flag or state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "platform/runtime/runtime.h"

using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {
constexpr Vec2 kScreen{1080, 1920};

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// The camera belongs to an object created in rt, so the returned pointer is good only while rt
// lives.
render::Camera* makeCamera(engine::Runtime& rt, Vec3 position, Vec3 euler) {
  auto* o = rt.createObject("Main Camera");
  o->transform().setPosition(position);
  o->transform().setEulerAngles(euler);
  return o->addComponent<render::Camera>();
}
}  // namespace

TEST(Camera, TheRayThroughTheCentreGoesForwardFromTheNearPlane) {
  engine::Runtime rt;
  auto* cam = makeCamera(rt, {0, 4.05f, -9.96f}, {15, 30, 0});
  // Half of 1080 by 1920, the middle of the screen. The camera is turned on two axes, so forward
  // matches no world axis by chance.
  render::Ray ray = cam->screenPointToRay({540, 960}, kScreen);
  Vec3 forward = cam->transform().forward();
  expectNear(ray.direction, forward);
  // Rays start on the near plane, not at the eye.
  expectNear(ray.origin, cam->transform().position() + forward * cam->nearClip);
}

TEST(Camera, ScreenPointsAndRaysAgree) {
  engine::Runtime rt;
  auto* cam = makeCamera(rt, {2, 10, -20}, {20, -10, 0});
  // Corners and in-between points: the world point 50 m along each ray lands back on its pixel.
  for (Vec2 p : {Vec2{0, 0}, Vec2{1080, 1920}, Vec2{1080, 0}, Vec2{200, 1500}, Vec2{540, 960}}) {
    render::Ray ray = cam->screenPointToRay(p, kScreen);
    EXPECT_NEAR(ray.direction.length(), 1.0f, 1e-5f);
    Vec3 world = ray.origin + ray.direction * 50;
    Vec3 screen = cam->worldToScreenPoint(world, kScreen);
    EXPECT_NEAR(screen.x, p.x, 0.05f) << p.x << "," << p.y;
    EXPECT_NEAR(screen.y, p.y, 0.05f) << p.x << "," << p.y;
    // Depth is measured along the camera's forward, not along the ray. The ray starts nearClip
    // deep, and its 50 m add 50 times the cosine of its angle to forward: the full 50 in the
    // centre, less towards the corners.
    EXPECT_NEAR(screen.z, cam->nearClip + 50 * cam->transform().forward().dot(ray.direction), 1e-3f);
  }
}

TEST(Camera, UpOnScreenIsUpInTheWorld) {
  engine::Runtime rt;
  auto* cam = makeCamera(rt, {0, 0, 0}, {0, 0, 0});
  // An unturned camera at the origin looks along +z, so both points are 20 deep.
  Vec3 above = cam->worldToScreenPoint({0, 5, 20}, kScreen);
  Vec3 right = cam->worldToScreenPoint({5, 0, 20}, kScreen);
  EXPECT_GT(above.y, 960);
  EXPECT_NEAR(above.x, 540, 1e-3f);
  EXPECT_GT(right.x, 540);
  EXPECT_FLOAT_EQ(right.z, 20);
}

TEST(Camera, MatricesMapTheViewFrustumToClipSpace) {
  engine::Runtime rt;
  auto* cam = makeCamera(rt, {1, 2, 3}, {10, 40, 0});
  float aspect = kScreen.x / kScreen.y;
  // Applied from right to left: world to view, then view to clip space.
  render::Mat4 viewProjection = cam->projectionMatrix(aspect) * cam->viewMatrix();
  Vec3 forward = cam->transform().forward();
  Vec3 p = cam->transform().position();
  // The near plane maps to z = -1 and the far plane to 1, the range OpenGL uses.
  expectNear(viewProjection.transformPoint(p + forward * cam->nearClip), {0, 0, -1});
  expectNear(viewProjection.transformPoint(p + forward * cam->farClip), {0, 0, 1});
  // The top right pixel is the top right of clip space.
  render::Ray corner = cam->screenPointToRay(kScreen, kScreen);
  // The 30 is arbitrary: any point on the corner ray between the near and far planes lands on the
  // same x and y.
  Vec3 ndc = viewProjection.transformPoint(corner.origin + corner.direction * 30);
  EXPECT_NEAR(ndc.x, 1, 1e-3f);
  EXPECT_NEAR(ndc.y, 1, 1e-3f);
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedOrFlaggedMain) {
  engine::Runtime rt;
  EXPECT_EQ(render::Camera::main(rt), nullptr);

  // One camera is enabled but untagged, the other tagged but inactive, so neither qualifies.
  auto* overhead = makeCamera(rt, {}, {});
  auto* hidden = makeCamera(rt, {}, {});
  hidden->gameObject().setTag("MainCamera");
  hidden->gameObject().setActive(false);
  EXPECT_EQ(render::Camera::main(rt), nullptr) << "an untagged camera is not the main one";

  auto* tagged = makeCamera(rt, {}, {});
  tagged->gameObject().setTag("MainCamera");
  EXPECT_EQ(render::Camera::main(rt), tagged);

  // Switching off the component is enough, even with its object active and tagged.
  tagged->setEnabled(false);
  EXPECT_EQ(render::Camera::main(rt), nullptr);
  // The flag makes a camera main without a tag.
  overhead->isMain = true;
  EXPECT_EQ(render::Camera::main(rt), overhead);
}

// What shows of a renderer that fades near the camera, at a distance from the eye and a height in
// the view (0 its top, 1 its bottom): the near fade, and the top band that fades less and less
// past its reach.
TEST(Camera, FadesHideWhatIsNearAndWhatIsNearInTheTopBand) {
  engine::Runtime rt;
  auto* cam = makeCamera(rt, {1, 2, 3}, {0, 0, 0});
  cam->nearFadeFrom = 9;
  cam->nearFadeTo = 14;
  cam->topFadeFrom = 0.2f;
  cam->topFadeTo = 0.3f;
  cam->topFadeReach = 60;
  // Dividing by 360 halves the angle and turns degrees into radians in one step. The result is
  // half the height of the view at a depth of 1.
  const float tanHalf = std::tan(cam->fieldOfView * 3.14159265f / 360);
  // Builds a point by its height in the view: fromTop 0 gives the upper edge, 0.5 the middle, 1
  // the lower edge. Normalising first makes distance the straight line from the eye, not the
  // depth.
  auto at = [&](float distance, float fromTop) {
    return Vec3{1, 2, 3} + Vec3{0, (1 - 2 * fromTop) * tanHalf, 1}.normalized() * distance;
  };
  // The halves come from the settings above: (11.5 - 9) / (14 - 9) for the near fade, (0.25 - 0.2)
  // / (0.3 - 0.2) down the band, and (90 - 60) / 60 beyond its reach, where the band is gone from
  // 120 on.
  struct Case {
    const char* what;
    Vec3 point;
    float shown;
  } cases[] = {
      {"ahead, in the middle", at(30, 0.5f), 1},
      {"nearer than the fade", at(5, 0.5f), 0},
      {"halfway through the near fade", at(11.5f, 0.5f), 0.5f},
      {"in the top band", at(30, 0.1f), 0},
      {"halfway down the band's fade", at(30, 0.25f), 0.5f},
      {"in the band and near", at(11.5f, 0.1f), 0},
      {"in the band at one and a half times its reach", at(90, 0.1f), 0.5f},
      {"in the band past twice its reach", at(150, 0.1f), 1},
      {"behind the eye", Vec3{1, 2, 3} + Vec3{0, 20, -30}, 1},
  };
  const render::Camera::Fades fades = cam->fades();
  for (const Case& c : cases) EXPECT_NEAR(fades.shown(c.point), c.shown, 1e-3f) << c.what;

  // A reach of 0 turns the band off: the same point was fully hidden with a reach of 60.
  cam->topFadeReach = 0;
  EXPECT_FLOAT_EQ(cam->fades().shown(at(30, 0.1f)), 1) << "no reach, no band";
}
