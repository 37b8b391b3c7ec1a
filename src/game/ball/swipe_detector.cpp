/*
 * Turns touches into segments between two stored canvas points and pushes the ball down for a long
 * enough downward one, switching on its down-force look. Separately, a routine wakes once a
 * second, grades the ball's forward speed and gives ScoreManager the bonus before asking it to
 * update the coins. Both paths read the ball through its instance at each use, and ForceUp resets
 * the bonus and the look together.
 */
#include "game/ball/swipe_detector.h"

#include "game/ball/canvas_pixels.h"
#include "game/ball/player_controller.h"
#include "game/progress/score_manager.h"
#include "game/state/announcements.h"
#include "game/state/run_flags.h"
#include "game/state/run_flow.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/line_renderer.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {

constexpr float tickSeconds = 1;

// The ticker finds its log line by the bonus value, so no two rows may share one.
struct Tier {
  float fromSpeed;
  int bonus;
  const char* logLine;
};
// Faster flight pays more coins per second; checked from the top.
constexpr Tier tiers[] = {
    {150, 6, "BonusPlus _6"},
    {120, 4, "BonusPlus_4"},
    {80, 2, "BonusPlus_2"},
};

// With no ball or no body yet this is zero, which gives the slow swipe threshold and no bonus.
engine::Vec3 ballVelocity() {
  PlayerController* ball = PlayerController::instance;
  return ball && ball->rb ? ball->rb->velocity() : engine::Vec3{};
}

void setBallPart(const char* path, bool on) {
  PlayerController* ball = PlayerController::instance;
  if (!ball) return;
  if (engine::GameObject* part = ball->gameObject().find(path)) part->setActive(on);
}

void setBallLine(bool on) {
  PlayerController* ball = PlayerController::instance;
  if (!ball) return;
  if (auto* line = ball->gameObject().getComponent<render::LineRenderer>()) line->setEnabled(on);
}

}  // namespace

// The first row reached wins, so the rows must stay in falling order: 130 misses 150 and takes 4,
// exactly 80 takes 2, and 79 takes 0.
int SwipeDetector::BonusTier(float forwardSpeed) {
  for (const Tier& t : tiers)
    if (forwardSpeed >= t.fromSpeed) return t.bonus;
  return 0;
}

void SwipeDetector::Awake() { claimInstance(); }

void SwipeDetector::OnDestroy() {
  releaseInstance();
}

void SwipeDetector::Update() {
  // Uses the full speed, falling included, while the bonus ticker looks at z alone. Exactly 60
  // still counts as slow.
  minDistanceForSwipe = ballVelocity().length() > fastBallSpeed ? fastSwipePixels : slowSwipePixels;
  auto& in = runtime().service<input::Input>();
  for (const input::Touch& touch : in.touches()) {
    engine::Vec2 at = toCanvasPixels(runtime(), touch.position);
    switch (touch.phase) {
      case input::TouchPhase::Began:
        fingerUpPosition = at;
        fingerDownPosition = at;
        break;
      case input::TouchPhase::Moved:
        if (!detectSwipeOnlyAfterRelease) {
          fingerDownPosition = at;
          DetectSwipe();
        }
        break;
      case input::TouchPhase::Ended:
        fingerDownPosition = at;
        DetectSwipe();
        break;
      default:
        break;
    }
  }
}

void SwipeDetector::DetectSwipe() {
  float vertical = std::abs(fingerDownPosition.y - fingerUpPosition.y);
  float horizontal = std::abs(fingerDownPosition.x - fingerUpPosition.x);
  // The reference point stays put here, so small moves add up: with a threshold of 15, a finger
  // moving 6 pixels at a time passes it on the third move, at 18.
  if (vertical <= minDistanceForSwipe && horizontal <= minDistanceForSwipe) return;
  // Equal heights also count as downward, but then vertical is 0 and cannot exceed horizontal, so
  // no push follows.
  bool downward = !(fingerDownPosition.y - fingerUpPosition.y > 0);
  bool ready = run_.flags().isDownForceReady;
  // While a hint holds the game still no step takes the push: each frame's would wait in the
  // body and all of them land together when it resumes. The swipe that answers the dive hint
  // answers it; the dive after it pushes frame by frame.
  bool moving = runtime().time().timeScale > 0;
  if (vertical > horizontal && downward && ready && moving) {
    PlayerController::call(&PlayerController::AddForceContinouse, engine::Vec3::down(), downForcePower);
    setBallPart("particles/downForce", true);
    setBallLine(true);
  }
  // Moves on even when the segment gave no push, so a sideways or upward stretch is not counted
  // into the next one.
  fingerUpPosition = fingerDownPosition;
}

// Does not stop a running ticker: its next tick counts from 1 and sets the bonus from the speed
// again.
void SwipeDetector::ForceUp() {
  bonusTemp = 0;
  ScoreManager::put(&ScoreManager::bonusOffset, 0);
  announce::bonusReset();
  seconds = 0;
  setBallPart("particles/downForce", false);
  setBallLine(false);
}

void SwipeDetector::CoinIncreaseDuringMoment() { startRoutine(Delaytocoin_incre()); }

engine::Routine SwipeDetector::Delaytocoin_incre() {
  // Looping in one routine is the same as the ticker starting a new one after each tick.
  while (true) {
    co_await engine::WaitSeconds{tickSeconds};
    // Checked after the wait, so a second during which the run ended pays nothing and the ticker
    // finishes.
    if (!run_.flow().is(GameStates::Running)) co_return;
    seconds += 1;
    float vz = ballVelocity().z;
    announce::bonusTicked(seconds);
    bonusTemp = BonusTier(vz);
    if (bonusTemp > 0) {
      announce::bonusEarned();
      for (const Tier& t : tiers)
        if (t.bonus == bonusTemp) runtime().log().info(t.logLine);
    }
    // Stored before CoinUpdate is called, so that call finds this second's tier and not the last
    // one's.
    ScoreManager::put(&ScoreManager::bonusOffset, bonusTemp);
    ScoreManager::call(&ScoreManager::CoinUpdate, 1);
  }
}
