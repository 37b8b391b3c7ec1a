// A ball that meets a trampoline at its front, on the real course through the headless host:
// falling onto the front edge, into the front, flying level at it, or skipping up the slope in
// front of it, the ball must bounce on and fly on forward. A pad with a square front threw such a
// ball back, and the rule that a ball flying backwards is lost ended the run in the frame of the
// bounce.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "autopilot.h"
#include "game/state/game_states.h"

namespace {

using namespace autopilot_test;

constexpr int kTrampolineSound = 5;

struct Approach {
  const char* label;
  float below;    // how far under the pad's top the ball's centre meets the front, m
  float falling;  // the angle of its path below the level, degrees
  float speed;
};

// From the top of the front edge to the bottom of the pad, at the angles first throws and dives
// come down at and flying level, at a first throw's speed and a fast ball's.
constexpr Approach kApproaches[] = {
    {"onto the front edge, coming down as the weakest throws", 0, 64, 10},
    {"onto the front edge, coming down as a first throw", 0, 37, 50},
    {"onto the front edge, steeply", 0, 55, 50},
    {"onto the front edge, fast and flat", 0, 20, 120},
    {"into the front, coming down", 0.75f, 37, 50},
    {"into the front, level", 0.75f, 0, 50},
    {"at the bottom of the front, coming down", 1.5f, 37, 50},
    {"at the bottom of the front, level and fast", 1.5f, 0, 120},
    {"just under the front, rising a little", 1.9f, -10, 50},
};

// A ball that comes onto a slope a little flatter than it is bounces off it at a little more than
// its angle, and the bounce's 20 m/s forward sends it back into the slope: it skips up the slope
// sunk a little into it, and must still leave the slope's top forward, not meet the front of the
// pad hidden under that top.
struct Skip {
  const char* label;
  float sunk;  // how far the ball is sunk into the slope, m
  float speed;
};
constexpr Skip kSkips[] = {
    {"a little sunk, slowly", 0.1f, 40},
    {"sunk, slowly", 0.2f, 40},
    {"sunk deep, slowly", 0.3f, 40},
    {"sunk, at a bounced first throw's speed", 0.2f, 75},
    {"sunk deep, fast", 0.3f, 120},
};

struct Pad {
  const char* label;
  const char* path;  // the trampoline under the first segment
  bool skippable;    // its front slope stands far enough out of the surface to skip up
  float across;      // where along its front edge the ball meets it, from the middle, m
};
// The catapult stands on the mat's front, on the course line: a ball meets the mat's front off to
// the side of it, where nothing stands in its way.
constexpr Pad kPads[] = {
    {"the mat in front of the runway", "enviromentFirst/Trampolines/Mat", false, 6},
    {"the runway's first pad", "enviromentFirst/Trampolines/Runway/Trampoline0", true, 0},
    {"a floating pad", "enviromentFirst/Trampolines/Trampoline1", true, 0},
    {"a ground pad", "enviromentFirst/Trampolines/Trampoline2", true, 0},
};
constexpr float kBallRadius = 0.5f;

class PadFront : public testing::Test {
 protected:
  void SetUp() override { startAndThrow(d, 0.5); }

  // A fresh run for each meeting: the restart, and a throw that the ball is then taken out of.
  bool throwAgain() {
    d.run(R"({"call": "Ui_Manager.OnRestart", "args": [true]})");
    for (int i = 0; i < 60 && !d.inState(GameStates::Ready); ++i) d.frames(1);
    d.run(R"({"press": "ui_MainMenu/btn_Shoot"})");
    d.frames(36);
    d.run(R"({"release": "ui_MainMenu/btn_Shoot"})");
    d.frames(30);
    return d.inState(GameStates::Running);
  }

  // A fresh run and the top of the pad's front edge where the ball meets it, or nothing after a
  // failure.
  std::optional<Vec3> frontEdgeOf(const Pad& pad) {
    if (!throwAgain()) return ADD_FAILURE() << "no run to meet the pad in", std::nullopt;
    GameObject* trampoline = d.host().runtime().findPath(pad.path);
    GameObject* top = trampoline ? trampoline->find("pad") : nullptr;
    if (!top) return ADD_FAILURE() << "no pad at " << pad.path, std::nullopt;
    Vec3 centre = top->transform().position();
    Vec3 size = top->transform().lossyScale();
    return Vec3{centre.x + pad.across, centre.y + size.y / 2, centre.z - size.z / 2};
  }

  // Puts the ball on its way to the pad's front, 6 m off, and follows it through the meeting.
  void meet(const Pad& pad, const Approach& a) {
    SCOPED_TRACE(std::string(pad.label) + ", " + a.label);
    std::optional<Vec3> edge = frontEdgeOf(pad);
    if (!edge) return;
    // Where the ball's surface meets the pad's square front, and the path it comes along. A pad
    // low on the surface has no front that deep to meet.
    Vec3 meeting = *edge + Vec3{0, -a.below, -0.5f};
    if (meeting.y < 0) return;
    if (auto forward = throwAt(meeting, a.falling, a.speed, 6)) {
      EXPECT_GT(forward->second, 0);
    }
  }

  // Puts the ball on the pad's front slope, 1.5 m in front of the pad and sunk into the slope,
  // on its way up it, and follows it over the top and onto the pad.
  void skipUp(const Pad& pad, const Skip& skip) {
    SCOPED_TRACE(std::string(pad.label) + ", skipping up its slope " + skip.label);
    std::optional<Vec3> edge = frontEdgeOf(pad);
    if (!edge) return;
    Vec3 above = *edge + Vec3{0, 10, -1.5f};
    auto slope = d.host().runtime().service<physics::World>().raycast(above, {0, -1, 0}, 20);
    if (!slope || slope->gameObject().name() != "slope") return ADD_FAILURE() << "no slope under " << above.z;
    float degrees = std::atan2(-slope->normal.z, slope->normal.y) * 180 / std::numbers::pi_v<float>;
    // It keeps the forward speed the slope gave it: one that met the edge of the pad's front
    // lost most of it, or flew back.
    if (auto forward = throwAt(slope->point + slope->normal * (kBallRadius - skip.sunk), -degrees, skip.speed, 0)) {
      EXPECT_GE(forward->second, forward->first - 0.5f);
    }
  }

  // Sends the ball through `meeting` along a path `falling` degrees below the level, from `back`
  // metres back, and follows it through the bounce there and 5 frames on. Returns its forward
  // speed just after the bounce and 5 frames on, or nothing when it did not bounce.
  std::optional<std::pair<float, float>> throwAt(Vec3 meeting, float falling, float speed, float back) {
    float angle = falling * std::numbers::pi_v<float> / 180;
    Vec3 way{0, -std::sin(angle), std::cos(angle)};
    PlayerController* ball = PlayerController::instance;
    ball->transform().setPosition(meeting - way * back);
    ball->body()->setVelocity(way * speed);
    ball->body()->setAngularVelocity({});
    d.run(R"({"sounds": true})");
    bool bounced = false;
    for (int frame = 0; frame < 60 && !bounced; ++frame) {
      d.frames(1);
      Json heard = d.run(R"({"sounds": true})")["sounds"];
      bounced = std::count(heard.begin(), heard.end(), kTrampolineSound) > 0;
      if (!d.inState(GameStates::Running)) {
        ADD_FAILURE() << "the ball was lost " << frame << " frames on" << (bounced ? ", in the frame of a bounce" : "");
        return std::nullopt;
      }
    }
    if (!bounced) {
      ADD_FAILURE() << "no bounce";
      return std::nullopt;
    }
    float afterBounce = ball->body()->velocity().z;
    d.frames(5);
    EXPECT_TRUE(d.inState(GameStates::Running));
    return std::pair{afterBounce, ball->body()->velocity().z};
  }

  Script d;
};

TEST_F(PadFront, EveryPadThrowsABallMeetingItsFrontOnForward) {
  for (const Pad& pad : kPads)
    for (const Approach& a : kApproaches) meet(pad, a);
}

TEST_F(PadFront, ABallSkippingUpAFrontSlopeLeavesItsTopForward) {
  for (const Pad& pad : kPads)
    if (pad.skippable)
      for (const Skip& skip : kSkips) skipUp(pad, skip);
}

}  // namespace
