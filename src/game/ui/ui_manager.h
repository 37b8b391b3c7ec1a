#pragma once
// Ui_Manager: the screens of the loaded scene, as one behaviour the scene binds its controls to.
// It is a thin façade: every operation forwards to the one screen that owns it, and the
// announcements of the game (game/state/announcements.h) reach the screens through it. Nothing
// else in the game calls it; it calls the game (GameManager.Shoot, the store's balances ...).
//
//   screen            its root            file
//   counters          canvasCamera        counters.h       balances and the loading veil
//   pre-menu          ui_preMainMenu      pre_menu.h       the first screen of a cold start
//   main menu         ui_MainMenu         main_menu.h      the shoot bar and the shoot button
//   HUD               ui_Gameplay         hud.h            distance, damage bar, bonus, restart
//   tutorial hints    ui_Gameplay         tutorial_hints.h the hints under "AllDemos"
//   run end           ui_diaLOg           run_end.h        the failed and completed screens
//   ball store        SkinPanel           ball_store.h     the tiers of balls on the pre-menu
//   colour chooser    ui_diaLOg           colour_chooser.h the colour list, the picker's lock

#include <memory>
#include <string>
#include <vector>

#include "game/state/announcements.h"
#include "game/state/run_context.h"
#include "game/state/run_state.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/single_instance.h"

namespace engine {
class GameObject;
}
namespace controls {
class Button;
}  // namespace controls

class BallStore;
class ColourChooser;
class Counters;
class Hud;
class MainMenu;
class PreMenu;
class RunEnd;
class TutorialHints;

class Ui_Manager : public engine::Behaviour, public engine::SingleInstance<Ui_Manager>, public ScreenListener {
 public:
  explicit Ui_Manager(RunContext& run);
  ~Ui_Manager() override;

  // The run the screens show and ask things of.
  RunContext& run() const { return run_; }

  // ---- fields, set in the scene unless Init binds them ----

  // Canvas with the always-shown counters "coins", "Gems" and the loading veil "loading".
  engine::Ref<engine::GameObject> canvasCamera;
  // Main menu: shoot bar, wrong-shoot message, shoot button.
  engine::Ref<engine::GameObject> ui_MainMenu;
  // Pre-menu: the first screen of a cold start, with the ball choice and the store panel.
  engine::Ref<engine::GameObject> ui_preMainMenu;
  // In-run HUD.
  engine::Ref<engine::GameObject> ui_Gameplay;
  // Dialog layer: "levelFailed", "levelComplete", "SkinStore".
  engine::Ref<engine::GameObject> ui_diaLOg;
  // The store's skin panel: "Common", "Rare", "Legendary", "Icon/name".
  engine::Ref<engine::GameObject> SkinPanel;
  // "shootBar" under ui_MainMenu (bound by Init).
  engine::Ref<engine::GameObject> shootBar;
  // "trampolineBar" under ui_Gameplay, the damage bar (bound by Init); the tutorial shows it.
  engine::Ref<engine::GameObject> trampolineBar;
  // "Icon/name" under SkinPanel, the tier-name label (bound by Init).
  engine::Ref<engine::GameObject> skinname;
  // True until the pre-menu is left in this scene load (the run's flag, under the screens' name).
  bool& ispreMain_menu = RunState::ispreMain_menu;
  // Store button pictures (sprite names); lockedSkin is kept for the scene, nothing reads it.
  std::vector<std::string> lockedSkin;
  std::vector<std::string> unlockedskin;  // by button number (sprite variant of the store)
  std::vector<int> prices;                // coin prices by button number (sprite variant)
  // The button that offers the gem video; shown exactly while a rewarded video is ready.
  engine::Ref<controls::Button> gemVideoAdButton;
  float point = 0;  // kept for the scene; nothing reads it
  // The next scene load skips the pre-menu (the run's flag, under the screens' name).
  static inline bool& isRestart = RunState::isRestart;

  // ---- creation, start-up ----

  // Registers the instance and listens to the game; main menu on a restart, pre-menu otherwise.
  void Awake() override;
  // The gem-video button follows IsRewardedVideoAvailable.
  void Update() override;
  void OnDestroy() override;
  // Binds every screen to its controls and draws it; the HUD and the loading veil go down.
  void Init();
  // Shows or hides the loading veil "loading" under canvasCamera.
  void Loading(bool value);

  // ---- pre-menu (pre_menu.cpp) ----

  // The pre-menu's start control: sound 16, pre-menu hidden, the intro camera may go.
  void PreManiMenu_off();
  // Restart and home controls: veil, sound 17, reload scene 0; true skips the pre-menu.
  void OnRestart(bool restart);
  // The demo button: loads scene number s.
  void DemoScenes(int s);
  // Bound from the scene: the gem video's 150 gems, counted in one per frame.
  void GemVideoReward();

  // ---- main menu (main_menu.cpp) ----

  // The intro camera has arrived: main menu up, Ready in 0.1 s, sound 16.
  void OnPreGameStart();
  // Shoot button press: time runs again, the bar sweeps, the arm's sound is on, message hidden.
  void shootButton_down();
  // Shoot button release: refused below 0.5 during the tutorial (message, pause); otherwise the
  // bar freezes and GameManager.Shoot reads it.
  void shootButton_up();
  // The bar's value, the launch multiplier, 0..1.
  float GetMultiplierForShoot();
  // Shows / hides the refused-release message "wrongshoot".
  void show_wrongShoot();
  void hide_wrongShoot();
  // The run has started: main menu down, gameplay HUD up.
  void Shoot();

  // ---- HUD (hud.cpp) ----

  // 1 s after a throw: the in-run restart button "btn_Restart" appears.
  void WrongShoot();
  // Redraws the coin counter with a bounce ("07" below 10).
  void CoinUpdate();
  // Redraws the gem counter with a bounce ("07" below 10).
  void GemUpdate();
  // Redraws the run's whole meters on the HUD and the failed screen.
  void MeterScoreUpdate();
  // Sets the damage bar's fill (kept within 0..1).
  void TrampolineBarUpdate(float value);
  // Shows or hides the bonus multiplier "bonusText".
  void BonusMarksEnable(bool value);
  // Shows or hides the bonus timer "bonusTime".
  void BonusTimeEnable(bool value);
  // Writes the bonus timer: sec followed by "s".
  void UpdateBonusTime(int sec);
  // Shows the bonus as "\"6X\"" when it is above 0; otherwise changes nothing.
  void BonusMarks();
  // Bound from the scene: scoring hooks with no effect.
  void ScoringFunction(float offet);
  void ScoringFunction(int Extra_Score);

  // ---- run end (run_end.cpp) ----

  // HUD closes now; the failed screen opens after `delay` seconds.
  void LevelFailed(float delay);
  // Opens the failed screen with its revive and free-coin offers and paces the video ads.
  void LevelFailedDelay();
  // The completed screen opens after `delay` seconds; the HUD stays.
  void LevelComplete(float delay);
  // Opens the completed screen.
  void LevelCompleteDelay();
  // Back into play after a revive: HUD up, dialogs down.
  void Revive();
  // Hides the free-coin offer.
  void FreeCoinDisable();

  // ---- tutorial hints (tutorial_hints.cpp) ----

  // Shows or hides the hint "AllDemos/" + name under ui_Gameplay.
  void DemoDisplayEnable(const std::string& name, bool value);
  // Close control of the hints: time runs again, every hint hidden.
  void AllDemoDisable();

  // ---- ball store: each forwards to BallStore (ball_store.h), which says what it does ----

  // Bound from the scene (Init binds the store itself): collects every ball button (Common, Rare,
  // Legendary, in child order), then shows their state.
  void addAllButtons();
  void _CheckBallUnlock();
  void _SkinOpen();
  void skinChangeButton(int no);
  void skinName_checker();
  // The three that every ball button binds, in this order: its name, its price, the press.
  void _SetBallName(const std::string& name);
  void _SetBallPrice(int price);
  void _NewUnlockBall();
  void DisableSelected();
  void SkinBought(int i);
  void BuyFirst(int i);
  void _BuyPlayer(int buttonno);
  void UnlockPlayers();

  // ---- colour chooser: each forwards to ColourChooser (colour_chooser.h) ----

  void OnSkinStore();
  void OnSkinStorBack();
  void DelayOnSkinBack();
  void CheckBallUnlocking();
  void OnBallNumber(int ballNo);
  void OnBallUnlock(int price);
  void OnBallSelect();

  // ---- what the game announces, each passed to the screens that show it ----

  void coinsChanged() override;
  void gemsChanged() override;
  void freeCoinsPaid() override;
  void runLoaded() override;
  void introArrived() override;
  void thrown() override;
  void runStarted() override;
  void distanceChanged() override;
  void newRecord() override;
  void runFailed() override;
  void runCompleted() override;
  void revived() override;
  void hintShown(const std::string& hint) override;
  void hintHidden(const std::string& hint) override;
  void damageBarShown() override;
  void powerUpShown(std::string_view icon, bool on) override;
  void blastTimerChanged(float fraction) override;
  void bonusReset() override;
  void bonusTicked(int seconds) override;
  void bonusEarned() override;
  void colourLockShown(bool locked, int price) override;
  void colourUnlockNotSaved() override;
  void ballLookChanged() override;

 private:
  std::unique_ptr<Counters> counters_;
  std::unique_ptr<PreMenu> preMenu_;
  std::unique_ptr<MainMenu> mainMenu_;
  std::unique_ptr<Hud> hud_;
  std::unique_ptr<TutorialHints> hints_;
  std::unique_ptr<RunEnd> runEnd_;
  std::unique_ptr<BallStore> store_;
  std::unique_ptr<ColourChooser> colours_;
  RunContext& run_;
};
