// Pointer routing: downs land on the topmost control, ups go back to it, clicks need both.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/controls.h"

namespace {

using engine::GameObject;
using engine::Vec2;

// Pointer positions go straight into the Ui service here, with no touch layer in between, and
// listeners on two controls write what they receive into `events`. `pointerDown` chooses a
// receiver and returns it, the Ui keeps it under the pointer's id, and `pointerUp` or
// `pointerCancel` later ends that hold. The tests therefore check three things: the returned
// object, the recorded strings and the held state. A down has to come before the up or cancel that
// ends it. The fixture is built anew for each test, so no hold carries over.
struct Routing : ::testing::Test {
  engine::Runtime rt;
  controls::Ui& ui = rt.service<controls::Ui>();
  std::vector<std::string> events;
  GameObject* root = nullptr;
  GameObject* shoot = nullptr;
  GameObject* restart = nullptr;

  void SetUp() override {
    root = rt.createObject("canvas");
    root->addComponent<controls::Canvas>();
    // The shoot button reports press and release; the restart button clicks.
    shoot = rt.createObject("btn_Shoot", root);
    // The first vector is the centre and the second the full size, so this button covers x 340 to
    // 740 and y 220 to 380.
    shoot->addComponent<controls::Rect>(Vec2{540, 300}, Vec2{400, 160});
    auto* handlers = shoot->addComponent<controls::PointerHandlers>();
    handlers->onPointerDown.addListener([this] { events.push_back("shoot down"); });
    handlers->onPointerUp.addListener([this] { events.push_back("shoot up"); });
    restart = rt.createObject("btn_Restart", root);
    restart->addComponent<controls::Rect>(Vec2{900, 1700}, Vec2{200, 200});
    restart->addComponent<controls::Button>()->onClick.addListener([this] { events.push_back("restart click"); });
  }
  controls::Button* restartButton() { return restart->getComponent<controls::Button>(); }
};

TEST_F(Routing, ShootButtonGetsPressAndReleaseWhereverTheReleaseIs) {
  EXPECT_EQ(ui.pointerDown({540, 300}), shoot);
  // Pointer 0 is the id used when a call names none.
  EXPECT_EQ(ui.pressedBy(0), shoot);
  EXPECT_EQ(events, std::vector<std::string>{"shoot down"});
  // The finger slid off the button before lifting: the release still belongs to it.
  EXPECT_TRUE(ui.pointerUp({100, 1000}));
  EXPECT_EQ(events, (std::vector<std::string>{"shoot down", "shoot up"}));
  EXPECT_EQ(ui.pressedBy(0), nullptr);
}

TEST_F(Routing, ClickNeedsDownAndUpOnTheSameControl) {
  struct Case {
    const char* what;
    Vec2 down, up;
    bool clicks;
  };
  const Case cases[] = {
      {"down and up on the button", {900, 1700}, {950, 1650}, true},
      {"up elsewhere", {900, 1700}, {540, 960}, false},
      {"up on another control", {900, 1700}, {540, 300}, false},
      {"down elsewhere, up on the button", {540, 960}, {900, 1700}, false},
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so strings from an earlier case would otherwise count as a
    // click in this one.
    events.clear();
    ui.pointerDown(c.down);
    ui.pointerUp(c.up);
    // The down on the restart button that lifts at {950, 1650} still clicks, because the button
    // spans 800 to 1000 by 1600 to 1800.
    bool clicked = std::find(events.begin(), events.end(), "restart click") != events.end();
    EXPECT_EQ(clicked, c.clicks) << c.what;
  }
}

TEST_F(Routing, PressedStateFollowsTheHoldingPointers) {
  ui.pointerDown({900, 1700}, 1);
  // Two pointers now hold one button. Pointer 1 lifts outside and earns no click, pointer 2 lifts
  // inside and earns one, hence the single entry at the end.
  ui.pointerDown({910, 1710}, 2);
  EXPECT_TRUE(restartButton()->pressed());
  ui.pointerUp({540, 960}, 1);  // one finger leaves, the other still holds it
  EXPECT_TRUE(restartButton()->pressed());
  ui.pointerUp({910, 1710}, 2);
  EXPECT_FALSE(restartButton()->pressed());
  EXPECT_EQ(events, std::vector<std::string>{"restart click"});
}

TEST_F(Routing, ANonInteractableButtonCatchesButNeverClicks) {
  restartButton()->interactable = false;
  EXPECT_EQ(ui.pointerDown({900, 1700}), restart);  // the world does not get it either
  EXPECT_FALSE(restartButton()->pressed());
  ui.pointerUp({900, 1700});
  EXPECT_TRUE(events.empty());
}

TEST_F(Routing, ADownOnAChildGoesToTheNearestParentThatHandlesIt) {
  GameObject* icon = rt.createObject("icon", restart);
  icon->addComponent<controls::Rect>(Vec2{900, 1700}, Vec2{80, 80});
  icon->addComponent<controls::Image>();
  // The hit test returns the icon itself, being on top. It has no handler of its own, so the down
  // climbs to its parent.
  EXPECT_EQ(ui.hitTest({900, 1700}), icon);
  EXPECT_EQ(ui.pointerDown({900, 1700}), restart);
  ui.pointerUp({900, 1700});  // over the icon again: the same receiver, so it clicks
  EXPECT_EQ(events, std::vector<std::string>{"restart click"});
}

TEST_F(Routing, ADownOnNoControlBelongsToTheWorld) {
  EXPECT_EQ(ui.pointerDown({100, 1000}), nullptr);
  // The lift is over the restart button, yet no control took the down, so there is nothing to
  // release and the result is false.
  EXPECT_FALSE(ui.pointerUp({900, 1700}));
  EXPECT_FALSE(ui.pointerCancel());
  EXPECT_TRUE(events.empty());
}

TEST_F(Routing, CancelRunsUpActionsWithoutClicking) {
  ui.pointerDown({540, 300});
  EXPECT_TRUE(ui.pointerCancel());
  ui.pointerDown({900, 1700});
  EXPECT_TRUE(ui.pointerCancel());
  // The shoot button's release action runs on cancel, while the restart button adds nothing
  // because a cancel is not a click.
  EXPECT_EQ(events, (std::vector<std::string>{"shoot down", "shoot up"}));
  EXPECT_FALSE(restartButton()->pressed());
}

TEST_F(Routing, AControlRemovedWhileHeldEndsQuietly) {
  ui.pointerDown({900, 1700});
  rt.destroy(restart);
  rt.frame(1.0f / 60);
  // The pointer was taken by a control, so its lift still counts as handled although the receiver
  // is gone.
  EXPECT_TRUE(ui.pointerUp({900, 1700}));
  EXPECT_TRUE(events.empty());
}

TEST_F(Routing, UpActionsSkipAControlDeactivatedWhileHeld) {
  ui.pointerDown({540, 300});
  shoot->setActive(false);
  // Handled again, but the inactive object's release listener stays silent.
  EXPECT_TRUE(ui.pointerUp({540, 300}));
  EXPECT_EQ(events, std::vector<std::string>{"shoot down"});
}

TEST_F(Routing, PointerOverControlUsesTheSameHitTest) {
  EXPECT_FALSE(ui.isPointerOverControl());  // no finger on the screen
  ui.setPrimaryPointer(Vec2{540, 300});
  EXPECT_TRUE(ui.isPointerOverControl());
  // This point lies in the gap between the shoot button, which ends at y 380, and the restart
  // button, which starts at 1600.
  ui.setPrimaryPointer(Vec2{540, 960});
  EXPECT_FALSE(ui.isPointerOverControl());
  ui.setPrimaryPointer(std::nullopt);
  EXPECT_FALSE(ui.isPointerOverControl());
}

}  // namespace
