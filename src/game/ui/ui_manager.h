#pragma once
// Ui_Manager: the one screen manager. It binds the screen controls, shows and hides the screens
// (pre-menu, main menu, gameplay HUD, dialogs, loading veil), runs the shoot bar, draws the HUD
// counters and scores, opens the run-end screens, keeps the ball store and switches the
// tutorial hints. Its duties are split by file: ui_manager.cpp (creation, Init, screens,
// restart, gem video), ui_manager_shoot_bar.cpp, ui_manager_hud.cpp, ui_manager_run_end.cpp,
// ui_manager_store.cpp, ui_manager_tutorial.cpp.

#include <array>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/routine.h"

namespace engine {
class GameObject;
}
namespace controls {
class Image;
class Text;
class Button;
}  // namespace controls

class Ui_Manager : public engine::Behaviour {
 public:
  // ---- fields, set in the scene unless Init binds them ----

  // The one Ui_Manager of the loaded scene; null between scenes.
  static Ui_Manager* instance;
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

 private:
  engine::Ref<controls::Image> shootBarFillingImage;       // "filler" under shootBar
  engine::Ref<controls::Image> trampolineBarFillingImage;  // "filler" under trampolineBar
  std::array<engine::Ref<engine::GameObject>, 3> skins_type;  // "Common", "Rare", "Legendary"
  engine::Ref<controls::Text> Points_text;  // "Points_text" under ui_Gameplay
  engine::Ref<controls::Text> points_text;  // "levelFailed/Points_text2" under ui_diaLOg
  engine::Ref<controls::Text> AnimatedText;  // "AnimatedPoint" under ui_Gameplay; bound, not written
  engine::Ref<controls::Text> newrecord;    // "levelFailed/newrecord" under ui_diaLOg

 public:
  // True until the pre-menu is left in this scene load; holds the intro camera back.
  bool ispreMain_menu = true;

 private:
  std::vector<engine::Ref<engine::GameObject>> SkinsButtons;  // every store button, by button number

 public:
  // Store button pictures (sprite names); lockedSkin is kept for the scene, nothing reads it.
  std::vector<std::string> lockedSkin;
  std::vector<std::string> unlockedskin;  // by button number (sprite variant of the store)
  std::vector<int> prices;                // coin prices by button number (sprite variant)
  // The button that offers the gem video; shown exactly while a rewarded video is ready.
  engine::Ref<controls::Button> gemVideoAdButton;

 private:
  engine::Ref<engine::GameObject> message_wrongShoot;  // "wrongshoot" under ui_MainMenu
  engine::Ref<controls::Text> meters;                  // "meters" under ui_Gameplay; bound, not written

 public:
  float point = 0;  // kept for the scene; nothing reads it
  // The next scene load skips the pre-menu and shows the shoot screen at once. Static, so it
  // survives the reload that OnRestart asks for.
  static bool isRestart;

  // Store working state.
  engine::Ref<engine::GameObject> allballs;  // "SkinStore/Balls" under ui_diaLOg
  int ballNumber = 0;                        // ball index last pressed in the ball list
  int skinno = 0;                            // tier panel shown: 0 Common, 1 Rare, 2 Legendary
  std::string currentClickedBallName;        // name of the ball button last pressed
  int currentClickedBallPrice = 0;           // its coin price
  int currectClickedBallGemPrice = 0;        // its gem price: the coin price / 25, toward zero
  std::string _name;                         // the skin key being handled
  bool isbought = false;                     // true until gems have paid for the press

  // ---- creation, start-up, screens (ui_manager.cpp) ----

  // Registers the instance; shows the main menu on a restart, the pre-menu otherwise.
  void Awake() override;
  // The gem-video button follows IsRewardedVideoAvailable.
  void Update() override;
  void OnDestroy() override;
  // Binds the widgets, draws the counters, builds the store, hides the damage bar during the
  // tutorial, hides the HUD and the loading veil. Called by GameManager.Init.
  void Init();
  // Shows or hides the loading veil "loading" under canvasCamera.
  void Loading(bool value);
  // The intro camera has arrived: main menu up, Ready in 0.1 s, sound 16.
  void OnPreGameStart();
  // The pre-menu's start control: sound 16, pre-menu hidden, the intro camera may go.
  void PreManiMenu_off();
  // Restart and home controls: veil, sound 17, reload scene 0; true skips the pre-menu.
  void OnRestart(bool restart);
  // Starts CounterGemReward (no caller in code; the "gems" reward starts it directly too).
  void GemVideoReward();
  // Adds 150 gems, one per frame.
  engine::Routine CounterGemReward();

  // ---- shoot bar (ui_manager_shoot_bar.cpp) ----

  // Shoot button press: time runs again, the bar sweeps, the arm's sound is on, message hidden.
  void shootButton_down();
  // Shoot button release: refused below 0.5 during the tutorial (message, pause); otherwise the
  // bar freezes and GameManager.Shoot reads it.
  void shootButton_up();
  // The bar's fill amount, the launch multiplier, 0..1.
  float GetMultiplierForShoot();
  // Shows / hides the refused-release message "wrongshoot".
  void show_wrongShoot();
  void hide_wrongShoot();
  // The run has started: main menu down, gameplay HUD up.
  void Shoot();
  // 1 s after a throw: the in-run restart button "btn_Restart" appears.
  void WrongShoot();

  // ---- HUD (ui_manager_hud.cpp) ----

  // Redraws the coin counter with a bounce ("07" below 10).
  void CoinUpdate();
  // Redraws the gem counter with a bounce ("07" below 10).
  void GemUpdate();
  // Redraws the run's whole meters and keeps the best distance ("myhigh", new-record label).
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
  // Scoring hooks the ball calls; they have no effect.
  void ScoringFunction(float offet);
  void ScoringFunction(int Extra_Score);

  // ---- run end (ui_manager_run_end.cpp) ----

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

  // ---- tutorial hints (ui_manager_tutorial.cpp) ----

  // Shows or hides the hint "AllDemos/" + name under ui_Gameplay.
  void DemoDisplayEnable(const std::string& name, bool value);
  // Close control of the hints: time runs again, every hint hidden.
  void AllDemoDisable();
  // Loads scene number s.
  void DemoScenes(int s);

  // ---- ball store (ui_manager_store.cpp) ----

  // Collects every ball button (Common, Rare, Legendary, in child order), then shows their state.
  void addAllButtons();
  // Shows every button as locked, owned or chosen from the saved state; bronze is always owned.
  void _CheckBallUnlock();
  // Opens the store panel "Skin" on the pre-menu.
  void _SkinOpen();
  // Shows the tier panel `no` steps away (wrapping around) and its name.
  void skinChangeButton(int no);
  // Writes the shown tier's name on the label.
  void skinName_checker();
  // Ball button binding: the pressed ball's name.
  void _SetBallName(const std::string& name);
  // Ball button binding: its coin price (and the gem price, a 25th of it).
  void _SetBallPrice(int price);
  // Ball button binding: chooses an owned ball, buys one (gems first, then coins by the tier
  // rules) or shows why not.
  void _NewUnlockBall();
  // Every button's chosen mark off.
  void DisableSelected();
  // Button i shows as bought and chosen.
  void SkinBought(int i);
  // Shows the refusal message for button i's tier.
  void BuyFirst(int i);
  // Sprite variant: buys button `buttonno` with coins by the tier rules.
  void _BuyPlayer(int buttonno);
  // Sprite variant: shows the pictures of the owned buttons.
  void UnlockPlayers();
  // Ball list: opens it (the game waits in Loading).
  void OnSkinStore();
  // Ball list: closes it; Ready again 0.5 s later.
  void OnSkinStorBack();
  // Ball list: Ready.
  void DelayOnSkinBack();
  // Ball list: shows every ball's owned and chosen state.
  void CheckBallUnlocking();
  // Ball list: the ball index pressed.
  void OnBallNumber(int ballNo);
  // Ball list: buys the pressed ball when the coins are more than its price.
  void OnBallUnlock(int price);
  // Ball list: chooses the pressed ball's colour.
  void OnBallSelect();

 private:
  // Buys button i with coins, moving `counter` on (none when empty): coins paid, key, choice and
  // counter saved in one write, then marks off and the button chosen; the refusal message when
  // the store cannot take it.
  void BuyWithCoins(int i, std::string_view counter);
  // The store button of that number, or null.
  engine::GameObject* storeButton(int i) const;
};
