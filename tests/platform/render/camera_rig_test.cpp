/*
 * Drives three camera controllers through real runtime frames and compares where the camera ends
 * up with where its target puts it. A test builds a Stage, adds one controller to its camera,
 * moves or removes the ball and then steps the runtime, since a changed target or setting shows in
 * the camera after a frame. The virtual rig must arrive within one frame, while the other two are
 * given hundreds of frames to settle.
 */
#include <gtest/gtest.h>

#include "platform/render/follow_camera_controller.h"
#include "platform/render/overhead_camera_controller.h"
#include "platform/render/virtual_camera_rig.h"
#include "platform/runtime/runtime.h"

using engine::Vec3;

namespace {
constexpr float kFrame = 1.0f / 60;

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

struct Stage {
  // Comes first because the two objects below are created through it.
  engine::Runtime rt;
  engine::GameObject* camera = rt.createObject("Main Camera");
  engine::GameObject* ball = rt.createObject("ball");

  Stage() {
    camera->transform().setPosition({0, 4.05f, -9.96f});
    ball->transform().setPosition({0, 20, 100});
  }
  float gapToBall() const { return engine::distance(camera->transform().position(), ball->transform().position()); }
};
}  // namespace

TEST(VirtualCameraRig, FollowsItsTargetOnlyWhileEnabled) {
  Stage s;
  auto* rig = s.camera->addComponent<render::VirtualCameraRig>();
  // Disabled before it gets a target, so the first frame must leave the camera at its starting
  // place.
  rig->setEnabled(false);
  rig->follow = s.ball;
  rig->offset = {0, 5, -12};

  s.rt.frame(kFrame);
  expectNear(s.camera->transform().position(), {0, 4.05f, -9.96f});

  rig->setEnabled(true);
  s.rt.frame(kFrame);
  // The ball at (0, 20, 100) plus the offset (0, 5, -12), reached in a single frame. From there
  // the ball lies along (0, -5, 12), which is the way the camera must face.
  expectNear(s.camera->transform().position(), {0, 25, 88});
  expectNear(s.camera->transform().forward(), (Vec3{0, -5, 12}).normalized());

  s.ball->transform().setPosition({3, 30, 400});
  s.rt.frame(kFrame);
  expectNear(s.camera->transform().position(), {3, 35, 388});

  rig->setEnabled(false);
  s.ball->transform().setPosition({0, 30, 900});
  s.rt.frame(kFrame);
  // Still the last followed place; an enabled rig would have gone to (0, 35, 888).
  expectNear(s.camera->transform().position(), {3, 35, 388});
}

TEST(VirtualCameraRig, ATargetThatIsGoneLeavesTheCameraWhereItIs) {
  Stage s;
  auto* rig = s.camera->addComponent<render::VirtualCameraRig>();
  rig->follow = s.ball;
  s.rt.destroy(s.ball);
  s.rt.frame(kFrame);  // the ball is still there during this frame
  // Taken after the frame in which the rig could still follow the ball, because that frame moves
  // the camera.
  Vec3 before = s.camera->transform().position();
  s.rt.frame(kFrame);
  // Nobody cleared follow: it turns false by itself once its object is gone.
  EXPECT_FALSE(rig->follow);
  EXPECT_EQ(s.camera->transform().position(), before);
}

TEST(FollowCameraController, ClosesTheGapSmoothlyAndOnlyWhileEnabled) {
  Stage s;
  auto* follow = s.camera->addComponent<render::FollowCameraController>();
  follow->target = s.ball;
  follow->offset = {0, 5, -12};
  follow->smoothSpeed = 5;

  float gap = s.gapToBall();
  s.rt.frame(kFrame);
  float afterOne = s.gapToBall();
  EXPECT_LT(afterOne, gap);
  // The camera starts about 100 m from its goal and must still be well short of it after one
  // frame. It faces the ball already, though its position lags behind.
  EXPECT_GT(engine::distance(s.camera->transform().position(), {0, 25, 88}), 1.0f) << "eases, not a jump";
  expectNear(s.camera->transform().forward(),
             (s.ball->transform().position() - s.camera->transform().position()).normalized());

  // Five seconds of frames. Easing closes in on the goal gradually, hence the wider tolerance.
  for (int i = 0; i < 300; ++i) s.rt.frame(kFrame);
  expectNear(s.camera->transform().position(), {0, 25, 88}, 0.01f);

  follow->setEnabled(false);
  s.ball->transform().setPosition({0, 20, 600});
  s.rt.frame(kFrame);
  expectNear(s.camera->transform().position(), {0, 25, 88}, 0.01f);
}

TEST(OverheadCameraController, KeepsAboveItsTargetUntilReset) {
  Stage s;
  auto* overhead = s.camera->addComponent<render::OverheadCameraController>();
  overhead->height = 30;
  // Without a target the controller leaves the camera alone.
  s.rt.frame(kFrame);
  expectNear(s.camera->transform().position(), {0, 4.05f, -9.96f});

  overhead->setFollowTarget(&s.ball->transform());
  EXPECT_EQ(overhead->followTarget(), &s.ball->transform());
  for (int i = 0; i < 600; ++i) s.rt.frame(kFrame);
  // Straight above the ball: its height 20 plus 30.
  expectNear(s.camera->transform().position(), {0, 50, 100}, 0.01f);
  expectNear(s.camera->transform().forward(), Vec3::down());

  overhead->resetTarget();
  EXPECT_EQ(overhead->followTarget(), nullptr);
  s.ball->transform().setPosition({0, 0, 0});
  s.rt.frame(kFrame);
  // With no target the camera stays put; had it still followed, it would be heading for (0, 30,
  // 0).
  expectNear(s.camera->transform().position(), {0, 50, 100}, 0.01f);
}
