#include "game/ui/colour_chooser.h"

#include <string>
#include <string_view>

#include "game/looks/skin_manager.h"
#include "game/progress/saturating.h"
#include "game/progress/score_manager.h"
#include "game/saves/player_prefs.h"
#include "game/saves/prefs_keys.h"
#include "game/state/run_flow.h"
#include "game/ui/ui_lookup.h"
#include "game/ui/ui_manager.h"
#include "platform/controls/image.h"
#include "platform/prefs/store.h"
#include "platform/runtime/runtime.h"

using namespace ui_lookup;

namespace {

// Under ui_diaLOg.
constexpr std::string_view kSkinStore = "SkinStore";
constexpr std::string_view kBalls = "SkinStore/Balls";
// Under each ball of the list.
constexpr std::string_view kUnlock = "unlock";
constexpr std::string_view kLock = "lock";
constexpr std::string_view kPrice = "price";
constexpr std::string_view kSelect = "select";
constexpr std::string_view kSelected = "selected";
// Under ui_preMainMenu.
constexpr std::string_view kStart = "Start";
constexpr std::string_view kPickerLock = "BallSkinThings/lock";
constexpr std::string_view kPickerUnlock = "BallSkinThings/btn_Unlock";
constexpr std::string_view kPickerPrice = "BallSkinThings/price";
// The ball pictures on the ways to the two choosers show the ball that will be thrown.
constexpr std::string_view kStoreIcon = "btn_SkinOpen/Icon";   // under ui_preMainMenu
constexpr std::string_view kColoursIcon = "btn_SkinStore/Icon";  // under ui_MainMenu

// Says, while another skin is worn, which ball the colours are for.
constexpr std::string_view kOtherSkinNote = "SkinStore/note";

constexpr std::string_view kMessage = "SkinStore/Msg";
constexpr std::string_view kMessageText = "SkinStore/Msg/Text";
constexpr std::string_view kMessageNotSaved = "Progress can't be saved right now";

// The list's screen goes back to Ready this long after it closes.
constexpr float kSkinBackDelay = 0.5f;

int coinBalance() { return ScoreManager::get(&ScoreManager::coins, 0); }

// The first colour is owned by rule, whatever the store holds.
bool colourOwned(int slot) { return slot == 0 || PlayerPrefs::GetFlag(prefs_keys::colourSlotKey(slot)); }

void setChildActive(engine::GameObject* parent, std::string_view path, bool active) {
  if (parent) setActive(parent->find(path), active);
}

}  // namespace

void ColourChooser::OnSkinStore() {
  ui_.run().flow().setState(GameStates::Loading);
  setActive(ui_.ui_diaLOg, true);
  setActive(ui_.ui_diaLOg, kSkinStore, true);
  CheckBallUnlocking();
}

void ColourChooser::OnSkinStorBack() {
  setActive(ui_.ui_diaLOg, false);
  setActive(ui_.ui_diaLOg, kSkinStore, false);
  ui_.invoke(&Ui_Manager::DelayOnSkinBack, kSkinBackDelay, "DelayOnSkinBack");
}

void ColourChooser::DelayOnSkinBack() {
  ui_.run().flow().setState(GameStates::Ready);
}

void ColourChooser::CheckBallUnlocking() {
  allballs = at(ui_.ui_diaLOg, kBalls);
  int textureSelected = PlayerPrefs::GetIndex(prefs_keys::textureSelected, allballs ? allballs->childCount() : 0);
  PlayerPrefs::SetInt(prefs_keys::colourSlotKey(0), 1);
  // The colours paint the starter ball: while another skin is worn none of them is the thrown
  // ball's, so none is marked as chosen, and the list says which ball they are for.
  bool coloursWorn = !SkinManager::instance || SkinManager::instance->wearsPickedColour();
  setActive(ui_.ui_diaLOg, kOtherSkinNote, !coloursWorn);
  if (!allballs) return;
  for (int i = 0; i < allballs->childCount(); ++i) {
    engine::GameObject* ball = allballs->find(prefs_keys::colourSlotKey(i));
    if (!ball || !colourOwned(i)) continue;
    bool chosen = coloursWorn && i == textureSelected;
    setChildActive(ball, kUnlock, false);
    setChildActive(ball, kLock, false);
    setChildActive(ball, kPrice, false);
    setChildActive(ball, kSelected, chosen);
    setChildActive(ball, kSelect, !chosen);
  }
}

void ColourChooser::OnBallNumber(int ballNo) { ballNumber = ballNo; }

void ColourChooser::OnBallUnlock(int price) {
  // An owned colour is never sold again, whatever button a scene binds to this.
  if (coinBalance() <= price || colourOwned(ballNumber)) return;
  // Recorded under the key CheckBallUnlocking reads, so the bought ball stays owned.
  prefs::Transaction goods;
  goods.setInt(prefs_keys::colourSlotKey(ballNumber), 1);
  ScoreManager* score = ScoreManager::instance;
  if (!score || !score->CommitCoinChange(negateSaturating(price), goods)) {
    // Off and on again, so the message shows afresh even when it is already up.
    setActive(ui_.ui_diaLOg, kMessage, false);
    setActive(ui_.ui_diaLOg, kMessage, true);
    setText(ui_.ui_diaLOg, kMessageText, std::string(kMessageNotSaved));
    return;
  }
  CheckBallUnlocking();
}

void ColourChooser::OnBallSelect() {
  PlayerPrefs::SetInt(prefs_keys::textureSelected, ballNumber);
  CheckBallUnlocking();
  SkinManager::call(&SkinManager::SetBallTexture);
}

void ColourChooser::showLock(bool locked, int price) {
  setActive(ui_.ui_preMainMenu, kStart, !locked);
  setActive(ui_.ui_preMainMenu, kPickerLock, locked);
  setActive(ui_.ui_preMainMenu, kPickerUnlock, locked);
  setActive(ui_.ui_preMainMenu, kPickerPrice, locked);
  if (locked) setText(ui_.ui_preMainMenu, kPickerPrice, std::to_string(price) + "$");
}

void ColourChooser::showBallLook() {
  SkinManager* skins = SkinManager::instance;
  if (!skins) return;
  engine::Color worn = skins->wornColour();
  worn.a = 1;
  for (auto* icon : {componentAt<controls::Image>(ui_.ui_preMainMenu, kStoreIcon),
                     componentAt<controls::Image>(ui_.ui_MainMenu, kColoursIcon)})
    if (icon) icon->color = worn;
}

void ColourChooser::showNotSaved() { setText(ui_.ui_preMainMenu, kPickerPrice, std::string(kMessageNotSaved)); }
