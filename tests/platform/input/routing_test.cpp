// Touches reach screen controls through the same routing as any pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/input/input.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using input::TouchPhase;

// Touch reports are queued on the Input service, a frame is run, and the Ui's controls answer by
// adding strings to `events`. This covers the whole path from a queued touch to a listener,
// including `overControl` on the touch and the primary pointer that the Ui is asked about. Nothing
// reaches a control until a frame runs, so the checks follow a call to `frame`. Positions are
// screen pixels, while the rectangles are laid out in canvas units, so the button centres are
// looked up through the Ui.
struct TouchRouting : ::testing::Test {
  engine::Runtime rt;
  input::Input& in = rt.service<input::Input>();
  controls::Ui& ui = rt.service<controls::Ui>();
  std::vector<std::string> events;
  Vec2 shootCentre, restartCentre;

  void SetUp() override {
    ui.setScreenSize(720, 1440);  // letterboxed: taps are aimed through the mapping
    GameObject* canvas = rt.createObject("ui_MainMenu");
    canvas->addComponent<controls::Canvas>();
    GameObject* shoot = rt.createObject("btn_Shoot", canvas);
    shoot->addComponent<controls::Rect>(Vec2{540, 300}, Vec2{400, 160});
    auto* handlers = shoot->addComponent<controls::PointerHandlers>();
    handlers->onPointerDown.addListener([this] { events.push_back("down"); });
    handlers->onPointerUp.addListener([this] { events.push_back("up"); });
    GameObject* restart = rt.createObject("btn_Restart", canvas);
    restart->addComponent<controls::Rect>(Vec2{900, 1700}, Vec2{200, 200});
    restart->addComponent<controls::Button>()->onClick.addListener([this] { events.push_back("click"); });
    // The lookup comes last because it needs the screen size and the rectangles to be in place
    // already.
    shootCentre = *ui.centreOf(shoot);
    restartCentre = *ui.centreOf(restart);
  }
  // All reports of one call are queued before the frame runs; an empty call just lets time pass
  // with the fingers as they were.
  void frame(std::vector<input::Touch> reports = {}) {
    for (const auto& r : reports) in.queueTouch(r);
    rt.frame(1.0f / 60);
  }
  static input::Touch at(int finger, TouchPhase phase, Vec2 p) { return {finger, p, {}, phase, false}; }
};

TEST_F(TouchRouting, HoldingTheShootButtonPressesAndLiftingReleases) {
  frame({at(0, TouchPhase::Began, shootCentre)});
  EXPECT_EQ(events, std::vector<std::string>{"down"});
  EXPECT_TRUE(in.touch(0).overControl);
  EXPECT_TRUE(ui.isPointerOverControl());
  frame();
  frame({at(0, TouchPhase::Moved, {10, 700})});  // slides off the button; still its touch
  EXPECT_TRUE(in.touch(0).overControl);
  EXPECT_EQ(events, std::vector<std::string>{"down"});
  frame({at(0, TouchPhase::Ended, {10, 700})});
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
  frame();
  EXPECT_FALSE(ui.isPointerOverControl());
}

TEST_F(TouchRouting, ATapOnAButtonClicksOnceItsLiftFrameRuns) {
  // Down and lift arrive together but are played out over two frames, so a very quick tap is not
  // lost: the first frame presses, the second releases and clicks.
  frame({at(0, TouchPhase::Began, restartCentre), at(0, TouchPhase::Ended, restartCentre)});
  EXPECT_TRUE(events.empty());
  frame();
  EXPECT_EQ(events, std::vector<std::string>{"click"});
}

TEST_F(TouchRouting, ACancelledTouchReleasesWithoutClicking) {
  frame({at(4, TouchPhase::Began, restartCentre)});
  frame({at(4, TouchPhase::Canceled, restartCentre)});
  frame({at(5, TouchPhase::Began, shootCentre)});
  frame({at(5, TouchPhase::Canceled, shootCentre)});
  // Both strings come from the shoot button. The restart button's cancelled touch left no click.
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(TouchRouting, TouchesOnTheWorldAreNotOverAControl) {
  // Finger 0 lands where there is no control and finger 1 on the shoot button. Finger 1 still
  // presses it, although it is not the primary.
  frame({at(0, TouchPhase::Began, {360, 720}), at(1, TouchPhase::Began, shootCentre)});
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_FALSE(in.touch(0).overControl);
  EXPECT_TRUE(in.touch(1).overControl);
  EXPECT_FALSE(ui.isPointerOverControl());  // the primary finger is the one on the world
  EXPECT_EQ(events, std::vector<std::string>{"down"});
}

}  // namespace
