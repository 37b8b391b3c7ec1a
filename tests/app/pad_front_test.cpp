// A ball that meets a trampoline at its front, on the real course through the headless host:
// falling onto the front edge, into the front, or flying level at it, the ball must bounce on
// and fly on forward. A pad with a square front threw such a ball back, and the rule that a ball
// flying backwards is lost ended the run in the frame of the bounce.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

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
    {"onto the front edge, coming down as a first throw", 0, 37, 50},
    {"onto the front edge, steeply", 0, 55, 50},
    {"onto the front edge, fast and flat", 0, 20, 120},
    {"into the front, coming down", 0.75f, 37, 50},
    {"into the front, level", 0.75f, 0, 50},
    {"at the bottom of the front, coming down", 1.5f, 37, 50},
    {"at the bottom of the front, level and fast", 1.5f, 0, 120},
    {"just under the front, rising a little", 1.9f, -10, 50},
};

struct Pad {
  const char* label;
  const char* path;  // the trampoline under the first segment
};
constexpr Pad kPads[] = {
    {"the runway's first pad", "enviromentFirst/Trampolines/Runway/Trampoline0"},
    {"a floating pad", "enviromentFirst/Trampolines/Trampoline1"},
    {"a ground pad", "enviromentFirst/Trampolines/Trampoline2"},
};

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

  // Puts the ball on its way to the pad's front, 6 m off, and follows it through the meeting.
  void meet(const Pad& pad, const Approach& a) {
    SCOPED_TRACE(std::string(pad.label) + ", " + a.label);
    if (!throwAgain()) return ADD_FAILURE() << "no run to meet the pad in";
    GameObject* trampoline = d.host().runtime().findPath(pad.path);
    GameObject* top = trampoline ? trampoline->find("pad") : nullptr;
    if (!top) return ADD_FAILURE() << "no pad at " << pad.path;
    Vec3 centre = top->transform().position();
    Vec3 size = top->transform().lossyScale();
    // Where the ball's surface meets the pad's square front, and the path it comes along.
    Vec3 meeting{centre.x, centre.y + size.y / 2 - a.below, centre.z - size.z / 2 - 0.5f};
    float angle = a.falling * std::numbers::pi_v<float> / 180;
    Vec3 way{0, -std::sin(angle), std::cos(angle)};
    PlayerController* ball = PlayerController::instance;
    ball->transform().setPosition(meeting - way * 6);
    ball->body()->setVelocity(way * a.speed);
    ball->body()->setAngularVelocity({});
    d.run(R"({"sounds": true})");
    bool bounced = false;
    for (int frame = 0; frame < 20 && !bounced; ++frame) {
      d.frames(1);
      Json heard = d.run(R"({"sounds": true})")["sounds"];
      bounced = std::count(heard.begin(), heard.end(), kTrampolineSound) > 0;
      if (!d.inState(GameStates::Running))
        return ADD_FAILURE() << "the ball was lost " << frame << " frames on" << (bounced ? ", in the frame of a bounce" : "");
    }
    EXPECT_TRUE(bounced);
    d.frames(5);
    EXPECT_TRUE(d.inState(GameStates::Running));
    EXPECT_GT(ball->body()->velocity().z, 0);
  }

  Script d;
};

TEST_F(PadFront, EveryPadThrowsABallMeetingItsFrontOnForward) {
  for (const Pad& pad : kPads)
    for (const Approach& a : kApproaches) meet(pad, a);
}

}  // namespace
