// The contact rules, one row per tag and condition: what a solid contact does to the run, the
// ball, the cameras, the coins and the touched object.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../fixtures/flight_fixture.h"
#include "game/course/hurdle_controller.h"
#include "platform/physics/constant_force.h"

namespace {

using flight_test::FlightFixture;
using engine::Vec3;

// Feeds the player one hand-built collision per table row and compares everything the contact may
// change with the values in that row. Each run first brings the ball into flight, then forces the
// row's state, skin and potion flag, builds the touched object under a holder or a hurdle, and
// calls OnCollisionEnter directly. No frame runs between that call and the main checks, so they
// see what the handler itself did. The enum names the one object, if any, that a row expects to be
// removed.
enum class Removed { None, Other, OtherParent, Hurdle, Ball };

// Rows fill this struct by position, so a field added or moved here has to be matched in every row
// of the table. The members up to inHurdle set up the contact; the rest are expectations.
struct ContactCase {
  const char* label;
  const char* tag;
  GameStates state;
  bool potion;
  int skinNo;
  Vec3 velocity;
  bool inHurdle;
  // what follows
  GameStates after;
  // Empty braces mean a full stop. The value is not compared when the ball itself is removed.
  Vec3 velocityAfter;
  bool swipeOn, directionsShown, cineShown, colliderOn, followOn, cameraFollowOn;
  int coinsGained;
  // Compared as a whole list, so an extra, missing or reordered sound fails the row; an empty list
  // demands silence.
  std::vector<int> sounds;
  Removed removed;
  std::vector<const char*> effects;
};

// googletest prints a parameter through this operator, so a failing row is reported by its label.
std::ostream& operator<<(std::ostream& os, const ContactCase& c) { return os << c.label; }

constexpr GameStates R = GameStates::Running;
// The default forward speed of 40 lies above the rock limit of 30 and below the trampoline limit
// of 150, so rows that test those limits bring their own velocity.
constexpr Vec3 kFlying{1, -20, 40};

// The numbers sit at the edges of the rules. A trampoline drops the fraction of the forward speed
// and adds 20, so 40.7 becomes 40 + 20 = 60, while 160 is over the limit and stays. A hurdle
// halves all three components: {2, -20, 40} becomes {1, -10, 20}. A rock kills at 29.9 but not at
// exactly 30. Skin 0 stands for the water world and skin 1 for the ground world in the ground
// rows.
const ContactCase kCases[] = {
    {"ground in the ground world ends the run and keeps the ball on the floor", "ground", R, false, 1, kFlying, false,
     GameStates::LevelFailed, {}, false, false, false, true, false, true, 0, {20}, Removed::None, {}},
    {"ground in the water world sinks the ball with a splash", "ground", R, false, 0, kFlying, false,
     GameStates::LevelFailed, {}, false, false, false, false, false, true, 0, {6}, Removed::None, {"waterSplash"}},
    {"destination completes the run and removes the ball", "destination", R, false, 1, kFlying, false,
     GameStates::LevelComplete, {}, true, true, true, true, true, true, 0, {}, Removed::Ball,
     {"SplashesTexture", "SplashesDust"}},
    {"miss fails the run and stops the physics-step follow", "miss", R, false, 1, kFlying, false,
     GameStates::LevelFailed, kFlying, false, true, true, true, true, false, 0, {}, Removed::None, {}},
    {"trampoline speeds up, pays 10 and refills", "trampoline", R, false, 1, {1, -20, 40.7f}, false, R, {1, -20, 60},
     true, true, true, true, true, true, 10, {5}, Removed::None, {}},
    {"trampoline above 150 pays but adds no speed", "trampoline", R, false, 1, {0, -20, 160}, false, R, {0, -20, 160},
     true, true, true, true, true, true, 10, {5}, Removed::None, {}},
    {"trampoline with potion is destroyed for 2 coins", "trampoline", R, true, 1, kFlying, false, R, {1, -20, 60}, true,
     true, true, true, true, true, 2, {5}, Removed::OtherParent, {}},
    {"kill with potion inside a hurdle removes the whole hurdle", "kill", R, true, 1, kFlying, true, R, kFlying, true,
     true, true, true, true, true, 2, {}, Removed::Hurdle, {}},
    {"kill with potion removes the object alone", "kill", R, true, 1, kFlying, false, R, kFlying, true, true, true,
     true, true, true, 2, {}, Removed::Other, {}},
    {"kill without potion kills the ball", "kill", R, false, 1, kFlying, false, GameStates::LevelFailed, {}, false,
     false, true, true, true, true, 0, {0}, Removed::None, {"SplashesDust"}},
    {"hurdle halves the velocity", "hurdle", R, false, 1, {2, -20, 40}, false, R, {1, -10, 20}, true, true, true, true,
     true, true, 0, {1}, Removed::None, {"SplashesDust"}},
    {"slow rock kills", "rock", R, false, 1, {0, 0, 29.9f}, false, GameStates::LevelFailed, {}, false, false, true,
     true, true, true, 0, {0}, Removed::None, {"SplashesDust"}},
    {"rock at 30 does nothing", "rock", R, false, 1, {0, 0, 30}, false, R, {0, 0, 30}, true, true, true, true, true,
     true, 0, {}, Removed::None, {}},
    {"ground before the throw only tidies up", "ground", GameStates::Ready, false, 1, kFlying, false,
     GameStates::Ready, kFlying, false, false, false, true, true, true, 0, {20}, Removed::None, {}},
    {"ground after death in the water world still sinks the ball", "ground", GameStates::LevelFailed, false, 0,
     kFlying, false, GameStates::LevelFailed, kFlying, false, false, false, false, true, true, 0, {6}, Removed::None,
     {"waterSplash"}},
    {"trampoline outside Running is ignored", "trampoline", GameStates::Ready, false, 1, kFlying, false,
     GameStates::Ready, kFlying, true, true, true, true, true, true, 0, {}, Removed::None, {}},
};

class ContactRulesTest : public FlightFixture, public testing::WithParamInterface<ContactCase> {
 protected:
  void SetUp() override { build(); }
};

// Compares each axis by itself, so a failure tells which component is off.
void expectVec(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_P(ContactRulesTest, Row) {
  const ContactCase& c = GetParam();
  startBall({0, 30, 100});
  // The run-up needs the Running state for the blast timer; the row's own state is set only
  // afterwards.
  setState(GameStates::Running);
  steps(5);  // the blast timer runs up a little
  // Without a timer above zero, the later check that only a rewarded bounce resets it would prove
  // nothing.
  ASSERT_GT(skins->blastTimer(), 0);
  // Starts with no touches left, so a refill to 3 can be told from touches that were never used.
  run->touches = 0;
  setState(c.state);
  skins->skinNo = c.skinNo;
  player->isPotionGet = c.potion;
  SwipeDetector::instance->setEnabled(true);
  int coinsBefore = coins();

  // The touched box hangs directly under the holder, or under a hurdle inside it. In the hurdle
  // case the holder is the grandparent and must survive while the hurdle goes.
  engine::GameObject* holder = rt.createObject("holder");
  engine::GameObject* hurdle = nullptr;
  if (c.inHurdle) {
    hurdle = rt.createObject("hurdle", holder);
    hurdle->addComponent<HurdleController>();
  }
  engine::GameObject* other = addBox("other", c.tag, {0, 25, 100}, {20, 1, 20}, false, hurdle ? hurdle : holder);
  body->setVelocity(c.velocity);
  auto* push = ball->addComponent<physics::ConstantForce>();  // a bounce switches it off
  // Empties the list of sounds made during set-up, so the later comparison holds only those of the
  // contact.
  takeSounds();

  physics::Collision collision(*other->getComponent<physics::Collider>(), *sphere);
  // The contact point is half a unit above the box's centre, with the normal pointing straight up,
  // as when the ball lands on top.
  collision.contacts.push_back({{0, 25.5f, 101}, {0, 1, 0}, 0});
  player->OnCollisionEnter(collision);

  EXPECT_EQ(state(), c.after);
  if (c.removed != Removed::Ball) expectVec(body->velocity(), c.velocityAfter);
  EXPECT_EQ(swipeOn(), c.swipeOn);
  EXPECT_EQ(directions->activeSelf(), c.directionsShown);
  EXPECT_EQ(run->cine_camera->activeSelf(), c.cineShown);
  EXPECT_EQ(sphere->enabled(), c.colliderOn);
  EXPECT_EQ(camera->getComponent<render::FollowCameraController>()->enabled(), c.followOn);
  EXPECT_EQ(camera->getComponent<CameraFollow>()->enabled(), c.cameraFollowOn);
  EXPECT_EQ(coins() - coinsBefore, c.coinsGained);
  EXPECT_EQ(takeSounds(), c.sounds);
  // Destruction is only marked at this point, so the objects can still be asked about it. The
  // three checks on the box, holder and hurdle also prove that nothing beyond the expected one was
  // removed.
  EXPECT_EQ(other->isBeingDestroyed(), c.removed == Removed::Other);
  EXPECT_EQ(holder->isBeingDestroyed(), c.removed == Removed::OtherParent);
  if (hurdle) {
    EXPECT_EQ(hurdle->isBeingDestroyed(), c.removed == Removed::Hurdle);
  }
  EXPECT_EQ(ball->isBeingDestroyed(), c.removed == Removed::Ball);
  for (const char* effect : c.effects) EXPECT_NE(rt.find(effect), nullptr) << effect;
  // A bounce is rewarded only while Running and without the potion. The row at speed 160 counts
  // too: it gains no speed but still resets the timer, refills the touches and switches off the
  // constant force.
  bool rewarded = std::string(c.tag) == "trampoline" && !c.potion && c.state == GameStates::Running;
  EXPECT_EQ(skins->blastTimer() == 0, rewarded);
  EXPECT_EQ(run->touches, rewarded ? 3 : 0);
  EXPECT_EQ(push->enabled(), !rewarded);
  if (rewarded) {
    EXPECT_EQ(pulses().back(), 20);
    rt.frame(0.1f);  // the dip jumps down 0.35 and springs back
    EXPECT_LT(other->transform().position().y, 25);
  }
}

// Turns each table row into a test of its own, with a freshly built scene from SetUp.
INSTANTIATE_TEST_SUITE_P(Tags, ContactRulesTest, testing::ValuesIn(kCases));

}  // namespace
