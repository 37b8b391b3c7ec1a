/*
 * Connects the game to its screens. It owns one object per screen, listens for announcements from
 * Awake to OnDestroy, and passes each one on, together with the calls from buttons. The screens
 * reach shared objects, such as the canvases and the run, back through the reference they are
 * given. Awake brings up the first screen, and runLoaded then triggers Init, which binds the
 * controls and lifts the loading veil. The methods that do more than forward are those where one
 * event concerns two screens or needs a delay.
 */
#include "game/ui/ui_manager.h"

#include "game/progress/score_manager.h"
#include "game/progress/whole_meters.h"
#include "game/ui/ball_store.h"
#include "game/ui/colour_chooser.h"
#include "game/ui/counters.h"
#include "game/ui/hud.h"
#include "game/ui/main_menu.h"
#include "game/ui/pre_menu.h"
#include "game/ui/run_end.h"
#include "game/ui/tutorial_hints.h"

Ui_Manager::Ui_Manager(RunContext& run)
    : counters_(std::make_unique<Counters>(*this)),
      preMenu_(std::make_unique<PreMenu>(*this)),
      mainMenu_(std::make_unique<MainMenu>(*this)),
      hud_(std::make_unique<Hud>(*this)),
      hints_(std::make_unique<TutorialHints>(*this)),
      runEnd_(std::make_unique<RunEnd>(*this)),
      store_(std::make_unique<BallStore>(*this)),
      colours_(std::make_unique<ColourChooser>(*this)),
      run_(run) {}

// Defined here, where the screen headers are included, because the unique_ptr members need
// complete types to delete.
Ui_Manager::~Ui_Manager() = default;

// ---- creation, start-up ----

void Ui_Manager::Awake() {
  claimInstance();
  announce::listen(this);
  preMenu_->enter();
}

void Ui_Manager::Update() { mainMenu_->update(); }

void Ui_Manager::OnDestroy() {
  // Detaches the bar's callback, which holds a reference to the run's launch power, and sets that
  // power to 0.
  mainMenu_->unbind();
  announce::stopListening(this);
  releaseInstance();
}

// Each part is bound or drawn while the veil is still up. Loading(false) stays last so the player
// doesn't see half-filled labels or the HUD before hud_->bind hides it.
void Ui_Manager::Init() {
  mainMenu_->bind();
  runEnd_->bind();
  counters_->CoinUpdate();
  counters_->GemUpdate();
  store_->bind();
  hud_->bind();
  colours_->showBallLook();
  Loading(false);
}

void Ui_Manager::Loading(bool value) { counters_->Loading(value); }

// ---- pre-menu ----

void Ui_Manager::OnPreGameStart() { mainMenu_->OnPreGameStart(); }
void Ui_Manager::PreManiMenu_off() { preMenu_->PreManiMenu_off(); }
void Ui_Manager::OnRestart(bool restart) { preMenu_->OnRestart(restart); }
void Ui_Manager::DemoScenes(int s) { preMenu_->DemoScenes(s); }

void Ui_Manager::GemVideoReward() {
  ScoreManager::call(&ScoreManager::GemVideoReward);
}

// ---- main menu ----

void Ui_Manager::shootButton_down() { mainMenu_->shootButton_down(); }
void Ui_Manager::shootButton_up() { mainMenu_->shootButton_up(); }
// Reads the run's value and not the bar itself. MainMenu::bind keeps the two in step, and after
// unbind this gives 0.
float Ui_Manager::GetMultiplierForShoot() { return run_.launchPower().fill; }
void Ui_Manager::show_wrongShoot() { mainMenu_->show_wrongShoot(); }
void Ui_Manager::hide_wrongShoot() { mainMenu_->hide_wrongShoot(); }

// Runs on runStarted and not on the button's release, so a refused release leaves the main menu
// up.
void Ui_Manager::Shoot() {
  mainMenu_->leave();
  hud_->enter();
}

// ---- HUD ----

void Ui_Manager::WrongShoot() { hud_->WrongShoot(); }
void Ui_Manager::CoinUpdate() { counters_->CoinUpdate(); }
void Ui_Manager::GemUpdate() { counters_->GemUpdate(); }

// Writes the same whole number to the HUD and to the failed screen, so the result is already there
// when that screen opens later.
void Ui_Manager::MeterScoreUpdate() {
  int n = wholeMeters(ScoreManager::get(&ScoreManager::meterScore, 0.0f));
  hud_->showDistance(n);
  runEnd_->showDistance(n);
}

void Ui_Manager::TrampolineBarUpdate(float value) { hud_->TrampolineBarUpdate(value); }
void Ui_Manager::BonusMarksEnable(bool value) { hud_->BonusMarksEnable(value); }
void Ui_Manager::BonusTimeEnable(bool value) { hud_->BonusTimeEnable(value); }
void Ui_Manager::UpdateBonusTime(int sec) { hud_->UpdateBonusTime(sec); }
void Ui_Manager::BonusMarks() { hud_->BonusMarks(); }
void Ui_Manager::ScoringFunction(float /*offet*/) {}
void Ui_Manager::ScoringFunction(int /*Extra_Score*/) {}

// ---- run end ----

void Ui_Manager::LevelFailed(float delay) {
  hud_->leave();
  invoke(&Ui_Manager::LevelFailedDelay, delay, "LevelFailedDelay");
}

void Ui_Manager::LevelFailedDelay() { runEnd_->LevelFailedDelay(); }

void Ui_Manager::LevelComplete(float delay) { invoke(&Ui_Manager::LevelCompleteDelay, delay, "LevelCompleteDelay"); }

void Ui_Manager::LevelCompleteDelay() { runEnd_->LevelCompleteDelay(); }

// Undoes the failed ending: the HUD that LevelFailed hid comes back and the dialog layer goes
// down.
void Ui_Manager::Revive() {
  hud_->enter();
  runEnd_->leave();
}

void Ui_Manager::FreeCoinDisable() { runEnd_->FreeCoinDisable(); }

// ---- tutorial hints ----

void Ui_Manager::DemoDisplayEnable(const std::string& name, bool value) {
  hints_->DemoDisplayEnable(name, value);
  // Asked after the switch above, so it sees the new state. If one hint is hidden while another is
  // still up, the balances stay hidden.
  counters_->showBalances(!hints_->anyShown());
}

void Ui_Manager::AllDemoDisable() {
  hints_->AllDemoDisable();
  // No need to ask anyShown here, since the line above has just switched every hint off.
  counters_->showBalances(true);
}

// ---- ball store ----

void Ui_Manager::addAllButtons() { store_->bind(); }
void Ui_Manager::_CheckBallUnlock() { store_->_CheckBallUnlock(); }
void Ui_Manager::_SkinOpen() { store_->_SkinOpen(); }
void Ui_Manager::skinChangeButton(int no) { store_->skinChangeButton(no); }
void Ui_Manager::skinName_checker() { store_->skinName_checker(); }
void Ui_Manager::_SetBallName(const std::string& name) { store_->_SetBallName(name); }
void Ui_Manager::_SetBallPrice(int price) { store_->_SetBallPrice(price); }
void Ui_Manager::_NewUnlockBall() { store_->_NewUnlockBall(); }
void Ui_Manager::DisableSelected() { store_->DisableSelected(); }
void Ui_Manager::SkinBought(int i) { store_->SkinBought(i); }
void Ui_Manager::BuyFirst(int i) { store_->BuyFirst(i); }
void Ui_Manager::_BuyPlayer(int buttonno) { store_->_BuyPlayer(buttonno); }
void Ui_Manager::UnlockPlayers() { store_->UnlockPlayers(); }

// ---- colour chooser ----

void Ui_Manager::OnSkinStore() { colours_->OnSkinStore(); }
void Ui_Manager::OnSkinStorBack() { colours_->OnSkinStorBack(); }
void Ui_Manager::DelayOnSkinBack() { colours_->DelayOnSkinBack(); }
void Ui_Manager::CheckBallUnlocking() { colours_->CheckBallUnlocking(); }
void Ui_Manager::OnBallNumber(int ballNo) { colours_->OnBallNumber(ballNo); }
void Ui_Manager::OnBallUnlock(int price) { colours_->OnBallUnlock(price); }
void Ui_Manager::OnBallSelect() { colours_->OnBallSelect(); }

// ---- announcements ----

void Ui_Manager::coinsChanged() { CoinUpdate(); }
void Ui_Manager::gemsChanged() { GemUpdate(); }
void Ui_Manager::freeCoinsPaid() { FreeCoinDisable(); }
void Ui_Manager::runLoaded() { Init(); }
void Ui_Manager::introArrived() { OnPreGameStart(); }
// Only schedules the restart button, 1 s after the throw. The change from main menu to HUD comes
// separately, with runStarted.
void Ui_Manager::thrown() { invoke(&Ui_Manager::WrongShoot, Hud::kWrongShootDelay, "WrongShoot"); }
void Ui_Manager::runStarted() { Shoot(); }
void Ui_Manager::distanceChanged() { MeterScoreUpdate(); }
void Ui_Manager::newRecord() { runEnd_->showNewRecord(); }
// The delay is 1 s, counted from the announcement.
void Ui_Manager::runFailed() { LevelFailed(RunEnd::kScreenDelay); }
void Ui_Manager::runCompleted() { LevelComplete(RunEnd::kScreenDelay); }
void Ui_Manager::revived() { Revive(); }
void Ui_Manager::hintShown(const std::string& hint) { DemoDisplayEnable(hint, true); }
void Ui_Manager::hintHidden(const std::string& hint) { DemoDisplayEnable(hint, false); }
void Ui_Manager::damageBarShown() { hud_->showDamageBar(); }
void Ui_Manager::powerUpShown(std::string_view icon, bool on) { hud_->showPowerUp(icon, on); }
void Ui_Manager::blastTimerChanged(float fraction) { TrampolineBarUpdate(fraction); }

// Puts the timer back in the label's place and starts it at "0s", undoing the swap made by
// BonusMarks.
void Ui_Manager::bonusReset() {
  BonusMarksEnable(false);
  BonusTimeEnable(true);
  UpdateBonusTime(0);
}

// Hides the bonus label at each tick, so an earned bonus stays readable until the next tick or
// reset. A tick of 3 writes "3s".
void Ui_Manager::bonusTicked(int seconds) {
  UpdateBonusTime(seconds);
  BonusMarksEnable(false);
}

// The amount is not passed along; BonusMarks reads it from ScoreManager, so it has to be set there
// before this is announced.
void Ui_Manager::bonusEarned() { BonusMarks(); }
void Ui_Manager::colourLockShown(bool locked, int price) { colours_->showLock(locked, price); }
void Ui_Manager::colourUnlockNotSaved() { colours_->showNotSaved(); }
void Ui_Manager::ballLookChanged() { colours_->showBallLook(); }
