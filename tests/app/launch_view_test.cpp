// What the camera shows of the course around the throw, in the real scene: no pickup sits in the
// top band of the view, under the counters, while the menus are up (the first coin row rises
// along the line of sight into it) nor while the throw climbs that row, and the flight's near
// fade is back soon after the release.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host_driver.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/camera_settings.h"

namespace {
using host_test::Driver;

// The counters and the buttons beside them take the top sixth of a 9:16 screen.
constexpr float kTopBand = 1.0f / 6;
constexpr float kAspect = 9.0f / 16;
// A pickup at least this share of the screen's height across looks like one more button there;
// smaller ones are the course far ahead.
constexpr float kLarge = 0.04f;

// Pickups the camera shows (they fade near it, and are not wholly faded) large in the top band.
std::vector<std::string> pickupsUnderTheCounters(engine::Runtime& rt) {
  render::Camera* camera = render::Camera::main(rt);
  std::vector<std::string> found;
  if (!camera) return {"no main camera"};
  render::Mat4 clip = camera->projectionMatrix(kAspect) * camera->viewMatrix();
  engine::Vec3 eye = camera->transform().position();
  engine::Vec3 forward = camera->transform().rotation() * engine::Vec3::forward();
  const render::Camera::Fades fades = camera->fades();
  for (const render::MeshRenderer* m : rt.service<render::RenderWorld>().meshes()) {
    if (!m->fadesNearCamera || !m->gameObject().activeInHierarchy()) continue;
    engine::Vec3 at = m->transform().position();
    if ((at - eye).dot(forward) <= 0 || fades.shown(at) <= 0) continue;
    engine::Vec3 scale = m->transform().lossyScale();
    float across = std::max({scale.x, scale.y, scale.z}) / (2 * (at - eye).length() * std::tan(camera->fieldOfView * 3.14159265f / 360));
    engine::Vec3 p = clip.transformPoint(at);
    if (across >= kLarge && p.y > 1 - 2 * kTopBand && p.y < 1.2f && p.x > -1.2f && p.x < 1.2f)
      found.push_back(m->gameObject().parent()->name() + "/" + m->gameObject().name() + " at y " + std::to_string(p.y));
  }
  return found;
}

TEST(LaunchView, NoPickupShowsUnderTheCountersWhileTheMenusAreUp) {
  Driver d;
  ASSERT_TRUE(d.run(R"({"prefs_set": {"key": "Demo", "int": 1}})"));
  d.closeDailyReward();
  EXPECT_EQ(pickupsUnderTheCounters(d.host().runtime()), std::vector<std::string>{}) << "pre-menu";
  d.startToReady();
  EXPECT_EQ(pickupsUnderTheCounters(d.host().runtime()), std::vector<std::string>{}) << "main menu";
}

// Pickups the camera shows whole, anywhere in the view.
int pickupsInSight(engine::Runtime& rt) {
  render::Camera* camera = render::Camera::main(rt);
  if (!camera) return 0;
  render::Mat4 clip = camera->projectionMatrix(kAspect) * camera->viewMatrix();
  const render::Camera::Fades fades = camera->fades();
  int seen = 0;
  for (const render::MeshRenderer* m : rt.service<render::RenderWorld>().meshes()) {
    engine::Vec3 at = m->transform().position();
    engine::Vec3 p = clip.transformPoint(at);
    if (m->fadesNearCamera && m->gameObject().activeInHierarchy() && (at - fades.eye).dot(fades.forward) > 0 &&
        fades.shown(at) >= 1 && std::abs(p.x) < 1 && std::abs(p.y) < 1)
      ++seen;
  }
  return seen;
}

// From the release the camera drops back behind the ball, and the first coin row comes down
// through the top of the view towards it: it shows only below the counters, but it does show.
TEST(LaunchView, TheFirstCoinRowComesIntoSightBelowTheCounters) {
  Driver d;
  ASSERT_TRUE(d.run(R"({"prefs_set": {"key": "Demo", "int": 1}})"));
  d.startToReady();
  d.throwAt(0.8f);
  int mostInSight = 0;
  for (int frame = 0; frame < 90; ++frame) {
    EXPECT_EQ(pickupsUnderTheCounters(d.host().runtime()), std::vector<std::string>{}) << "frame " << frame;
    mostInSight = std::max(mostInSight, pickupsInSight(d.host().runtime()));
    d.frames(1);
  }
  EXPECT_GE(mostInSight, 2) << "the row is never seen on its way to the ball";
}

TEST(LaunchView, TheFlightsNearFadeIsBackHalfASecondAfterTheRelease) {
  Driver d;
  ASSERT_TRUE(d.run(R"({"prefs_set": {"key": "Demo", "int": 1}})"));
  d.startToReady();
  render::Camera* camera = render::Camera::main(d.host().runtime());
  ASSERT_TRUE(camera);
  EXPECT_GT(camera->nearFadeFrom, 40) << "the menu hides the first coin row";
  d.throwAt(0.8f);
  d.frames(30);
  EXPECT_FLOAT_EQ(camera->nearFadeFrom, scene::camera_settings::nearFadeFrom);
  EXPECT_FLOAT_EQ(camera->nearFadeTo, scene::camera_settings::nearFadeTo);
}

}  // namespace
