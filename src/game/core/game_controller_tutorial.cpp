// The first-run tutorial: four hints, each pausing the game until the player performs the gesture
// it asks for; every acknowledgement reveals the next part of the course.

#include "game/ball/mymovement.h"
#include "game/core/game_controller.h"
#include "game/saves/player_prefs.h"
#include "game/saves/prefs_keys.h"
#include "game/state/announcements.h"
#include "game/state/run_flow.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {

// The gap between an acknowledged hint and the next one, in scaled seconds.
constexpr float nextHintDelay = 1.0f;

}  // namespace

void GameController::Demo1() { ShowDemo("DemoDrag", false); }
void GameController::Demo2() { ShowDemo("DemoDamageBar", true); }
void GameController::Demo3() { ShowDemo("DemoHurdle", false); }
void GameController::Demo4() { ShowDemo("DemoCoin", false); }

void GameController::ShowDemo(const std::string& hint, bool showDamageBar) {
  if (!run_.flow().is(GameStates::Running)) return;
  inTutorial = true;
  if (showDamageBar) announce::damageBarShown();
  runtime().setTimeScale(0);
  isReadyToDemo = true;
  announce::hintShown(hint);
}

void GameController::DemoSwipeCheck() {
  if (!run_.flow().is(GameStates::Running)) return;
  inTutorial = false;
  if (!isReadyToDemo) return;
  runtime().setTimeScale(1);
  auto hide = [](const std::string& hint) { announce::hintHidden(hint); };
  switch (demoCount) {
    case 0:
      demoCount = 1;
      hide("DemoDrag");
      for (auto& segment : Envoirment) SetChildActive(segment.get(), "Trampolines", true);
      invoke(&GameController::Demo2, nextHintDelay, "Demo2");
      break;
    case 1:
      demoCount = 2;
      hide("DemoDamageBar");
      for (auto& segment : Envoirment) SetChildActive(segment.get(), "Hurdles", true);
      isDemo2 = false;
      invoke(&GameController::Demo3, nextHintDelay, "Demo3");
      break;
    case 2:
      demoCount = 3;
      hide("DemoHurdle");
      invoke(&GameController::Demo4, nextHintDelay, "Demo4");
      break;
    case 3:
      demoCount = 4;
      hide("DemoCoin");
      PlayerPrefs::SetInt(prefs_keys::Demo, 1);
      isDemo = false;
      mymovement::put(&mymovement::Thrust, mymovement::afterTutorialThrust);
      break;
    default:
      break;
  }
}
