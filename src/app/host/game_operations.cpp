// The operations scripts may call, by the game's own names. Each one runs on the behaviour of the
// loaded scene and reports false when that behaviour is not there.

#include "app/host/call_registry.h"
#include "app/host/host_extras_ads.h"
#include "app/host/host_extras_calendar.h"
#include "game/audio/vibration.h"
#include "game/core/game_controller.h"
#include "game/looks/skin_manager.h"
#include "game/progress/score_manager.h"
#include "game/ui/board_screen.h"
#include "game/ui/ui_manager.h"

namespace app {
namespace {

using Json = nlohmann::json;

// An operation on the scene's behaviour of class T with no arguments.
template <class T>
void addPlain(CallRegistry& r, const std::string& name, void (T::*op)()) {
  r.add(name, {}, [op](const Json&) {
    T* target = inScene<T>();
    if (!target) return false;
    (target->*op)();
    return true;
  });
}

// An operation on the scene's behaviour of class T with one argument of type A.
template <class T, class A>
void addOne(CallRegistry& r, const std::string& name, ArgType type, void (T::*op)(A)) {
  r.add(name, {type}, [op](const Json& args) {
    T* target = inScene<T>();
    if (!target) return false;
    (target->*op)(args[0].get<std::decay_t<A>>());
    return true;
  });
}

void addUiManager(CallRegistry& r) {
  // Screens and restart.
  addOne(r, "Ui_Manager.OnRestart", ArgType::Bool, &Ui_Manager::OnRestart);
  addPlain(r, "Ui_Manager.PreManiMenu_off", &Ui_Manager::PreManiMenu_off);
  addPlain(r, "Ui_Manager.GemVideoReward", &Ui_Manager::GemVideoReward);
  // Shoot button.
  addPlain(r, "Ui_Manager.shootButton_down", &Ui_Manager::shootButton_down);
  addPlain(r, "Ui_Manager.shootButton_up", &Ui_Manager::shootButton_up);
  // Tutorial hints.
  addPlain(r, "Ui_Manager.AllDemoDisable", &Ui_Manager::AllDemoDisable);
  addOne(r, "Ui_Manager.DemoScenes", ArgType::Int, &Ui_Manager::DemoScenes);
  // Ball store and its two other screens.
  addPlain(r, "Ui_Manager._SkinOpen", &Ui_Manager::_SkinOpen);
  addOne(r, "Ui_Manager.skinChangeButton", ArgType::Int, &Ui_Manager::skinChangeButton);
  addPlain(r, "Ui_Manager.skinName_checker", &Ui_Manager::skinName_checker);
  addOne(r, "Ui_Manager._SetBallName", ArgType::String, &Ui_Manager::_SetBallName);
  addOne(r, "Ui_Manager._SetBallPrice", ArgType::Int, &Ui_Manager::_SetBallPrice);
  addPlain(r, "Ui_Manager._NewUnlockBall", &Ui_Manager::_NewUnlockBall);
  addOne(r, "Ui_Manager._BuyPlayer", ArgType::Int, &Ui_Manager::_BuyPlayer);
  addPlain(r, "Ui_Manager.UnlockPlayers", &Ui_Manager::UnlockPlayers);
  addPlain(r, "Ui_Manager.OnSkinStore", &Ui_Manager::OnSkinStore);
  addPlain(r, "Ui_Manager.OnSkinStorBack", &Ui_Manager::OnSkinStorBack);
  addOne(r, "Ui_Manager.OnBallNumber", ArgType::Int, &Ui_Manager::OnBallNumber);
  addOne(r, "Ui_Manager.OnBallUnlock", ArgType::Int, &Ui_Manager::OnBallUnlock);
  addPlain(r, "Ui_Manager.OnBallSelect", &Ui_Manager::OnBallSelect);
}

void addOthers(CallRegistry& r) {
  addOne(r, "ScoreManager.MeterScoreUpdate", ArgType::Float, &ScoreManager::MeterScoreUpdate);
  addPlain(r, "GameController.ChangeWorld", &GameController::ChangeWorld);
  addPlain(r, "GameController.DemoSwipeCheck", &GameController::DemoSwipeCheck);
  addOne(r, "SkinManager.colorChangeButton", ArgType::Int, &SkinManager::colorChangeButton);
  addPlain(r, "SkinManager.OnBallUnlock", &SkinManager::OnBallUnlock);
  addPlain(r, "SkinManager.SetSkyColor", &SkinManager::SetSkyColor);
  // A name given to the leaderboard panel whole (typing it goes through "type" and "key").
  addOne(r, "BoardScreen.SetName", ArgType::String, &BoardScreen::SetName);
  // Vibration is static: it is always there.
  r.add("Vibration.Vibrate", {}, [](const Json&) {
    Vibration::Vibrate();
    return true;
  });
  r.add("Vibration.Cancel", {}, [](const Json&) {
    Vibration::Cancel();
    return true;
  });
}

}  // namespace

CallRegistry gameOperations() {
  CallRegistry r;
  addUiManager(r);
  addOthers(r);
  addCalendarOperations(r);
  addAdOperations(r);
  return r;
}

}  // namespace app
