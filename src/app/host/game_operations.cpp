// The operations scripts may call, by the game's own names. Each one runs on the manager of the
// loaded scene and reports false when that manager is not there.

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

// An operation on the class's instance with no arguments.
template <class T>
void addPlain(CallRegistry& r, const std::string& name, T*& instance, void (T::*op)()) {
  r.add(name, {}, [&instance, op](const Json&) {
    if (!instance) return false;
    (instance->*op)();
    return true;
  });
}

// An operation on the class's instance with one argument of type A.
template <class T, class A>
void addOne(CallRegistry& r, const std::string& name, ArgType type, T*& instance, void (T::*op)(A)) {
  r.add(name, {type}, [&instance, op](const Json& args) {
    if (!instance) return false;
    (instance->*op)(args[0].get<std::decay_t<A>>());
    return true;
  });
}

void addUiManager(CallRegistry& r) {
  auto& ui = Ui_Manager::instance;
  // Screens and restart.
  addOne(r, "Ui_Manager.OnRestart", ArgType::Bool, ui, &Ui_Manager::OnRestart);
  addPlain(r, "Ui_Manager.PreManiMenu_off", ui, &Ui_Manager::PreManiMenu_off);
  addPlain(r, "Ui_Manager.GemVideoReward", ui, &Ui_Manager::GemVideoReward);
  // Shoot button.
  addPlain(r, "Ui_Manager.shootButton_down", ui, &Ui_Manager::shootButton_down);
  addPlain(r, "Ui_Manager.shootButton_up", ui, &Ui_Manager::shootButton_up);
  // Tutorial hints.
  addPlain(r, "Ui_Manager.AllDemoDisable", ui, &Ui_Manager::AllDemoDisable);
  addOne(r, "Ui_Manager.DemoScenes", ArgType::Int, ui, &Ui_Manager::DemoScenes);
  // Ball store and its two other screens.
  addPlain(r, "Ui_Manager._SkinOpen", ui, &Ui_Manager::_SkinOpen);
  addOne(r, "Ui_Manager.skinChangeButton", ArgType::Int, ui, &Ui_Manager::skinChangeButton);
  addPlain(r, "Ui_Manager.skinName_checker", ui, &Ui_Manager::skinName_checker);
  addOne(r, "Ui_Manager._SetBallName", ArgType::String, ui, &Ui_Manager::_SetBallName);
  addOne(r, "Ui_Manager._SetBallPrice", ArgType::Int, ui, &Ui_Manager::_SetBallPrice);
  addPlain(r, "Ui_Manager._NewUnlockBall", ui, &Ui_Manager::_NewUnlockBall);
  addOne(r, "Ui_Manager._BuyPlayer", ArgType::Int, ui, &Ui_Manager::_BuyPlayer);
  addPlain(r, "Ui_Manager.UnlockPlayers", ui, &Ui_Manager::UnlockPlayers);
  addPlain(r, "Ui_Manager.OnSkinStore", ui, &Ui_Manager::OnSkinStore);
  addPlain(r, "Ui_Manager.OnSkinStorBack", ui, &Ui_Manager::OnSkinStorBack);
  addOne(r, "Ui_Manager.OnBallNumber", ArgType::Int, ui, &Ui_Manager::OnBallNumber);
  addOne(r, "Ui_Manager.OnBallUnlock", ArgType::Int, ui, &Ui_Manager::OnBallUnlock);
  addPlain(r, "Ui_Manager.OnBallSelect", ui, &Ui_Manager::OnBallSelect);
}

void addOthers(CallRegistry& r) {
  addOne(r, "ScoreManager.MeterScoreUpdate", ArgType::Float, ScoreManager::instance, &ScoreManager::MeterScoreUpdate);
  addPlain(r, "GameController.ChangeWorld", GameController::instance, &GameController::ChangeWorld);
  addPlain(r, "GameController.DemoSwipeCheck", GameController::instance, &GameController::DemoSwipeCheck);
  addOne(r, "SkinManager.colorChangeButton", ArgType::Int, SkinManager::instance, &SkinManager::colorChangeButton);
  addPlain(r, "SkinManager.OnBallUnlock", SkinManager::instance, &SkinManager::OnBallUnlock);
  addPlain(r, "SkinManager.SetSkyColor", SkinManager::instance, &SkinManager::SetSkyColor);
  // A name given to the leaderboard panel whole (typing it goes through "type" and "key").
  addOne(r, "BoardScreen.SetName", ArgType::String, BoardScreen::instance, &BoardScreen::SetName);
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
