// The chase camera, the overhead target picker and the demo scene's tilt and switch controls,
// each on a small scene of its own.

#include <gtest/gtest.h>

#include <cmath>

#include "game/ads/ads.h"
#include "game/cameras/demo.h"
#include "game/cameras/demo_scene.h"
#include "game/cameras/smooth_follow.h"
#include "game/cameras/target_selector.h"
#include "platform/controls/button.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/world.h"
#include "platform/render/camera.h"
#include "platform/render/overhead_camera_controller.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/services/ad_screen.h"
#include "platform/services/ad_settings.h"
#include "platform/services/placement_network.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

// The signed difference b - a of two headings, in -180..180.
float headingGap(float a, float b) {
  float d = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;
  return d;
}

struct SmoothFollowTest : ::testing::Test {
  engine::Runtime rt{1};
  GameObject* target = rt.createObject("target");
  GameObject* cam = rt.createObject("cam");
  SmoothFollow* follow = cam->addComponent<SmoothFollow>();

  SmoothFollowTest() {
    follow->target = target;
    target->transform().setPosition({0, 2, 0});
  }
};

TEST_F(SmoothFollowTest, SitsBehindAndAboveTheTargetAndLooksAtIt) {
  follow->heightDamping = 1000;  // the whole gap in one frame
  rt.frame(kFrame);
  Vec3 p = cam->transform().position();
  EXPECT_NEAR(p.x, 0, 1e-4f);
  EXPECT_NEAR(p.y, 2 + 5, 1e-4f);
  EXPECT_NEAR(p.z, -10, 1e-4f);
  Vec3 toTarget = (target->transform().position() - p).normalized();
  EXPECT_NEAR(cam->transform().forward().dot(toTarget), 1, 1e-4f);
}

TEST_F(SmoothFollowTest, TurnsTheShorterWayRoundToTheTargetsHeading) {
  rt.frame(kFrame);
  target->transform().setEulerAngles({0, 270, 0});
  float before = cam->transform().eulerAngles().y;
  rt.frame(kFrame);
  float step = headingGap(before, cam->transform().eulerAngles().y);
  // Three per second of the 90° gap the short way: -4.5° in a frame of 1/60 s, never +.
  EXPECT_NEAR(step, -90.0f * 3 * kFrame, 0.05f);
  for (int i = 0; i < 600; ++i) rt.frame(kFrame);
  EXPECT_NEAR(headingGap(cam->transform().eulerAngles().y, 270), 0, 0.1f);
  Vec3 p = cam->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-2f);  // behind a target that faces -x
  EXPECT_NEAR(p.z, 0, 1e-2f);
}

TEST_F(SmoothFollowTest, AMissingTargetLeavesTheCameraAlone) {
  rt.destroy(target);
  rt.frame(kFrame);  // still followed in the frame of its removal
  cam->transform().setPosition({3, 4, 5});
  rt.frame(kFrame);
  EXPECT_EQ(cam->transform().position(), (Vec3{3, 4, 5}));
}

// A camera 20 m up and 20 m back, looking at the origin, where a pickable box sits on a floor.
struct TargetSelectorTest : ::testing::Test {
  engine::Runtime rt{1};
  input::Input& in = rt.service<input::Input>();
  GameObject* cam = rt.createObject("cam");
  render::OverheadCameraController* overhead = cam->addComponent<render::OverheadCameraController>();
  GameObject* box = rt.createObject("box");
  GameObject* floor = rt.createObject("floor");

  TargetSelectorTest() {
    cam->transform().setPosition({0, 20, -20});
    cam->transform().lookAt({0, 0, 0});
    cam->addComponent<render::Camera>();
    cam->addComponent<TargetSelector>()->targetsTag = "pick";
    overhead->setEnabled(false);  // the camera stays put, so every tap aims from the same place
    box->setTag("pick");
    box->transform().setLocalScale({4, 4, 4});
    box->addComponent<physics::BoxCollider>();
    floor->transform().setPosition({0, -1, 0});
    floor->transform().setLocalScale({200, 1, 80});
    floor->addComponent<physics::BoxCollider>();
    rt.frame(kFrame);
  }
  // A tap: one frame down, one frame up.
  void tap(engine::Vec2 at) {
    in.queueTouch({0, at, {}, input::TouchPhase::Began, false});
    rt.frame(kFrame);
    in.queueTouch({0, at, {}, input::TouchPhase::Ended, false});
    rt.frame(kFrame);
  }
};

TEST_F(TargetSelectorTest, APressOnATaggedObjectPicksItAndOneOnAnythingElseClearsIt) {
  tap({540, 960});  // the screen's centre looks at the box
  ASSERT_EQ(overhead->followTarget(), &box->transform());
  tap({540, 400});  // the floor, nearer the camera
  EXPECT_EQ(overhead->followTarget(), nullptr);
  tap({540, 960});
  tap({540, 1900});  // the sky: nothing hit, the target stays
  EXPECT_EQ(overhead->followTarget(), &box->transform());
}

TEST(DemoSceneControls, TheTiltButtonsChangeOnlyTheCamerasTilt) {
  engine::Runtime rt{1};
  GameObject* cam = rt.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->addComponent<render::Camera>();
  cam->transform().setLocalEulerAngles({10, 30, 0});
  auto* tilts = rt.createObject("DemoScene")->addComponent<DemoScene>();
  tilts->btn45 = rt.createObject("btn45")->addComponent<controls::Button>();
  tilts->btn90 = rt.createObject("btn90")->addComponent<controls::Button>();
  rt.frame(kFrame);
  tilts->btn90->click();
  EXPECT_NEAR(cam->transform().localEulerAngles().x, 90, 1e-3f);
  tilts->btn45->click();
  Vec3 e = cam->transform().localEulerAngles();
  EXPECT_NEAR(e.x, 45, 1e-3f);
  EXPECT_NEAR(e.y, 30, 1e-3f);
  EXPECT_NEAR(std::fmod(e.z + 180, 360) - 180, 0, 1e-3f);
}

struct DemoSwitchTest : ::testing::Test {
  services::AdScreen screen;
  services::PlacementAdNetwork placement{screen, services::AdSettings{}.placements()};
  engine::Runtime rt{1};
  GameObject* but = rt.createObject("but");
  demo* switcher = rt.createObject("demo")->addComponent<demo>();

  DemoSwitchTest() {
    _Ads::installNetworks({&placement, nullptr, nullptr});
    switcher->but = but;
  }
  ~DemoSwitchTest() override { _Ads::installNetworks({}); }
};

TEST_F(DemoSwitchTest, TheButtonShowsExactlyWhileARewardedVideoIsReady) {
  rt.frame(kFrame);
  EXPECT_FALSE(but->activeSelf());
  but->setActive(true);
  rt.frame(kFrame);
  EXPECT_FALSE(but->activeSelf());  // hidden again on every frame
  placement.initialize("demo", true);
  placement.pump(2);  // the test network answers after a second
  ASSERT_TRUE(placement.isReady(services::AdSettings{}.rewardedVideoPlacement));
  rt.frame(kFrame);
  EXPECT_TRUE(but->activeSelf());
}

TEST_F(DemoSwitchTest, NextLoadsTheSceneOfThatIndexAtTheEndOfTheFrame) {
  int loaded = -1;
  rt.registerScene(0, [&](engine::Runtime&) { loaded = 0; });
  switcher->next(0);
  EXPECT_EQ(loaded, -1);
  rt.frame(kFrame);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(rt.activeScene(), 0);
}

}  // namespace
