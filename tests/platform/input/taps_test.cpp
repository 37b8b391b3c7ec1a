// Taps on objects in the world through the installed pointer ray, and the drag-translate.
#include <gtest/gtest.h>

#include "platform/controls/controls.h"
#include "platform/input/input.h"
#include "platform/input/tappable.h"
#include "platform/input/touch_translate.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using input::TouchPhase;

class TapCounter : public engine::Behaviour, public input::Tappable {
 public:
  int taps = 0;
  void OnTap() override { ++taps; }
};

struct Taps : ::testing::Test {
  engine::Runtime rt;
  input::Input& in = rt.service<input::Input>();
  GameObject* catapult = rt.createObject("catapult");
  GameObject* arm = rt.createObject("Arm", catapult);
  // The counter sits on the parent while the ray returns the child, so a tap has to climb one
  // level to be counted.
  TapCounter* counter = catapult->addComponent<TapCounter>();
  int rays = 0;

  void SetUp() override {
    // The left half of the screen shows the catapult's arm; the right half hits nothing.
    in.setPointerRay([this](Vec2 p) -> GameObject* {
      ++rays;
      return p.x < 540 ? arm : nullptr;
    });
  }
  void frame(std::vector<input::Touch> reports = {}) {
    for (const auto& r : reports) in.queueTouch(r);
    rt.frame(1.0f / 60);
  }
  static input::Touch at(int finger, TouchPhase phase, Vec2 p) { return {finger, p, {}, phase, false}; }
};

TEST_F(Taps, APointerDownOnTheWorldTapsTheHitObjectOnce) {
  frame({at(0, TouchPhase::Began, {200, 900})});
  EXPECT_EQ(counter->taps, 1);  // the arm has no Tappable, so its parent takes the tap
  frame();
  frame({at(0, TouchPhase::Moved, {220, 900})});
  frame({at(0, TouchPhase::Ended, {220, 900})});
  frame();
  EXPECT_EQ(counter->taps, 1);
  EXPECT_EQ(rays, 1);  // only the down frame casts
}

TEST_F(Taps, NoTapWhenTheRayMissesOrOnlyASecondFingerGoesDown) {
  frame({at(0, TouchPhase::Began, {800, 900})});
  EXPECT_EQ(counter->taps, 0);
  // This point would hit the arm, but finger 0 has not been lifted, so the new finger causes no
  // tap.
  frame({at(1, TouchPhase::Began, {200, 900})});  // finger 0 is still the primary
  EXPECT_EQ(counter->taps, 0);
}

TEST_F(Taps, NoTapWhenThePointerIsOverAControl) {
  GameObject* canvas = rt.createObject("canvas");
  canvas->addComponent<controls::Canvas>();
  GameObject* button = rt.createObject("btn", canvas);
  // The button covers the very point where the ray would hit the arm, so only the control can
  // explain the missing tap.
  button->addComponent<controls::Rect>(Vec2{200, 900}, Vec2{200, 200});
  button->addComponent<controls::Button>();
  frame({at(0, TouchPhase::Began, {200, 900})});
  EXPECT_EQ(counter->taps, 0);
  // The control is checked before the ray, which is not cast at all.
  EXPECT_EQ(rays, 0);
}

TEST_F(Taps, OnlyActiveAndEnabledReceiversGetTheTap) {
  counter->setEnabled(false);
  frame({at(0, TouchPhase::Began, {200, 900})});
  // The finger must lift before it can go down again; later steps depend on a fresh press for the
  // same reason.
  frame({at(0, TouchPhase::Ended, {200, 900})});
  EXPECT_EQ(counter->taps, 0);

  auto* onArm = arm->addComponent<TapCounter>();
  // The parent's counter is enabled again, so its staying at 0 is due to the nearer receiver on
  // the arm.
  counter->setEnabled(true);
  frame({at(0, TouchPhase::Began, {200, 900})});
  EXPECT_EQ(onArm->taps, 1);  // the nearest object with a receiver takes it, not every parent
  EXPECT_EQ(counter->taps, 0);

  // An empty function removes the ray; presses are then harmless and tap nothing.
  in.setPointerRay({});
  frame({at(0, TouchPhase::Ended, {200, 900})});
  frame({at(0, TouchPhase::Began, {200, 900})});
  EXPECT_EQ(onArm->taps, 1);
}

TEST(TouchTranslate, MovesItsObjectWithAOneFingerDragWhileEnabled) {
  engine::Runtime rt;
  auto& in = rt.service<input::Input>();
  GameObject* ball = rt.createObject("ball");
  auto* translate = ball->addComponent<input::TouchTranslate>();
  translate->sensitivity = 0.1f;
  auto frame = [&](std::vector<input::Touch> reports) {
    for (const auto& r : reports) in.queueTouch(r);
    rt.frame(1.0f / 60);
  };
  auto touch = [](int finger, TouchPhase phase, Vec2 p) { return input::Touch{finger, p, {}, phase, false}; };

  frame({touch(0, TouchPhase::Began, {500, 500})});
  // The finger moves by (20, −30), which times the sensitivity of 0.1 gives (2, −3); z is
  // untouched.
  frame({touch(0, TouchPhase::Moved, {520, 470})});
  EXPECT_EQ(ball->transform().position(), (engine::Vec3{2, -3, 0}));

  frame({touch(1, TouchPhase::Began, {100, 100})});
  // Finger 0 moves by (80, 130), which would add (8, 13) if the second finger were not down.
  frame({touch(0, TouchPhase::Moved, {600, 600})});  // two fingers: no translate
  EXPECT_EQ(ball->transform().position(), (engine::Vec3{2, -3, 0}));

  frame({touch(1, TouchPhase::Ended, {100, 100})});
  // The extra frame lets finger 1 leave the list, so that in the next drag the disabled component
  // is the reason for no movement.
  frame({});
  translate->setEnabled(false);
  frame({touch(0, TouchPhase::Moved, {700, 700})});
  EXPECT_EQ(ball->transform().position(), (engine::Vec3{2, -3, 0}));
}

TEST(TouchTranslate, IgnoresADragThatBeganOnAControl) {
  engine::Runtime rt;
  auto& in = rt.service<input::Input>();
  GameObject* canvas = rt.createObject("canvas");
  canvas->addComponent<controls::Canvas>();
  GameObject* button = rt.createObject("btn", canvas);
  button->addComponent<controls::Rect>(Vec2{540, 960}, Vec2{200, 200});
  button->addComponent<controls::Button>();
  GameObject* ball = rt.createObject("ball");
  ball->addComponent<input::TouchTranslate>();
  in.queueTouch({0, {540, 960}, {}, TouchPhase::Began, false});
  rt.frame(1.0f / 60);
  // The finger is now well outside the button, whose edges are at x 640 and y 860, but where the
  // touch began decides.
  in.queueTouch({0, {800, 300}, {}, TouchPhase::Moved, false});
  rt.frame(1.0f / 60);
  EXPECT_EQ(ball->transform().position(), (engine::Vec3{}));
}

}  // namespace
