/*
 * Runs two shops: the ball store on the pre-menu, with its three tiers, and the colour list in the
 * dialog layer. Ownership, purchase counters and the current choice live in PlayerPrefs, and the
 * buttons are redrawn from there. A purchase gathers its writes in a transaction and hands it to
 * ScoreManager with the price; the button changes only if that commit succeeds. A click on a ball
 * must set the name and then the price before _NewUnlockBall, which reads both from members.
 */
#include <cstdint>
#include <string>

#include "game/core/game_manager.h"
#include "game/looks/skin_manager.h"
#include "game/progress/player_prefs.h"
#include "game/progress/prefs_keys.h"
#include "game/progress/saturating.h"
#include "game/progress/score_manager.h"
#include "game/ui/ui_lookup.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_paths.h"
#include "platform/controls/image.h"
#include "platform/prefs/store.h"
#include "platform/runtime/runtime.h"

using namespace ui_lookup;

namespace {
// Gems cost a 25th of the coin price.
constexpr int kGemPriceDivisor = 25;
// Coin purchases open the tiers in order: three Common balls open Rare, four Rare open Legendary.
constexpr int kCommonBoughtForRare = 3;
constexpr int kRareBoughtForLegendary = 4;
// The ball list's screen goes back to Ready this long after it closes.
constexpr float kSkinBackDelay = 0.5f;

// BuyFirst picks one of the first three by tier; kMessageNotSaved is for a purchase whose commit
// was refused.
constexpr std::string_view kMessageRare = "Buy 3 Common First";
constexpr std::string_view kMessageLegendary = "Buy 4 Rare First";
constexpr std::string_view kMessageCommon = "Not enough coins";
constexpr std::string_view kMessageNotSaved = "Progress can't be saved right now";

int coinBalance() { return ScoreManager::instance ? ScoreManager::instance->coins : 0; }
int gemBalance() { return ScoreManager::instance ? ScoreManager::instance->gems : 0; }

// A button's tier is the name of the panel it sits in.
std::string tierOf(const engine::GameObject* button) {
  // A missing button or parent gives an empty name, which matches no tier.
  return button && button->parent() ? button->parent()->name() : std::string();
}

void setChildActive(engine::GameObject* parent, std::string_view path, bool active) {
  if (parent) setActive(parent->find(path), active);
}

// The starter ball is owned by rule, whatever the store holds.
bool ballOwned(const std::string& key) { return key == prefs_keys::ball_bronze || PlayerPrefs::GetInt(key) != 0; }
// So is the first colour.
bool colourOwned(int slot) { return slot == 0 || PlayerPrefs::GetInt(prefs_keys::colourSlotKey(slot)) == 1; }

// What a bought thing writes: its key owned, and the purchase counter it moves on, if any.
prefs::Transaction owning(const std::string& key, std::string_view counter = {}) {
  // Nothing is written here. The caller passes the result to a commit together with the price, so
  // goods and payment are asked for in one step.
  prefs::Transaction goods;
  goods.setInt(key, 1);
  // The addition saturates, so a count already at the top of the range stays there instead of
  // overflowing.
  if (!counter.empty()) goods.setInt(counter, addSaturating(PlayerPrefs::GetCount(counter), 1));
  return goods;
}

// Shows a message in a store's message box; off and on again, so it shows afresh even when it
// is already up.
void showMessage(const engine::Ref<engine::GameObject>& screen, std::string_view box, std::string_view boxText,
                 std::string_view message) {
  setActive(screen, box, false);
  setActive(screen, box, true);
  setText(screen, boxText, std::string(message));
}

void setBallMaterial() {
  if (SkinManager::instance) SkinManager::instance->_SetBallMaterial();
}
}  // namespace

engine::GameObject* Ui_Manager::storeButton(int i) const {
  // An index outside the list gives null, which setChildActive and tierOf both accept, so callers
  // need no check of their own.
  if (i < 0 || static_cast<std::size_t>(i) >= SkinsButtons.size()) return nullptr;
  return SkinsButtons[static_cast<std::size_t>(i)].get();
}

void Ui_Manager::addAllButtons() {
  for (const auto& tier : skins_type) {
    if (!tier) continue;
    // Indices run on across the tiers in skins_type order: with 6 buttons in the first tier, the
    // first button of the second has index 6. prices and unlockedskin are read by this same index,
    // so reordering the tiers or their children shifts prices and pictures.
    for (engine::GameObject* button : tier->children()) SkinsButtons.emplace_back(button);
  }
  _CheckBallUnlock();
}

void Ui_Manager::_CheckBallUnlock() {
  PlayerPrefs::SetInt(prefs_keys::ball_bronze, 1);
  // Until a ball has been chosen, the starter ball counts as the selected one.
  std::string selected = PlayerPrefs::GetString(prefs_keys::SelectedBall, prefs_keys::ball_bronze);
  for (std::size_t i = 0; i < SkinsButtons.size(); ++i) {
    engine::GameObject* button = SkinsButtons[i].get();
    if (!button) continue;
    // _name is a member shared with the purchase code and ends up holding the last button's key,
    // so _NewUnlockBall sets it afresh before using it.
    _name = prefs_keys::ballSkinKey(button->name());
    // Each button is first drawn as locked and priced, then corrected if owned, so the result does
    // not depend on what it showed before.
    setChildActive(button, ui_paths::price, true);
    setChildActive(button, ui_paths::selectLock, true);
    setChildActive(button, ui_paths::selectSelected, false);
    if (_name == prefs_keys::ball_bronze || PlayerPrefs::GetInt(_name) == 1) {
      setChildActive(button, ui_paths::price, false);
      setChildActive(button, ui_paths::selectLock, false);
      if (selected == _name) setChildActive(button, ui_paths::selectSelected, true);
    }
  }
}

void Ui_Manager::_SkinOpen() {
  setActive(ui_preMainMenu, ui_paths::Skin, true);
  setActive(ui_preMainMenu, ui_paths::btn_SkinOpen, false);
}

void Ui_Manager::skinChangeButton(int no) {
  for (const auto& tier : skins_type) setActive(tier, false);
  // Counted wide: a scene binding may step by any int without overflowing.
  std::int64_t next = std::int64_t{skinno} + no;
  // Stepping past either end wraps: from 2, +1 gives 3 and shows tier 0; from 0, -1 shows tier 2.
  // This is not a modulo, so from 0 a step of +5 also lands on 0. The result stays within 0..2,
  // which is what makes the index below valid as long as skins_type holds three entries.
  skinno = next > 2 ? 0 : next < 0 ? 2 : static_cast<int>(next);
  const auto& shown = skins_type[static_cast<std::size_t>(skinno)];
  setActive(shown, true);
  if (shown && skinname) setText(skinname->getComponent<controls::Text>(), shown->name());
}

void Ui_Manager::skinName_checker() {
  // Only a tier that is itself active names the label; if several were active, the last one would
  // win.
  for (const auto& tier : skins_type)
    if (tier && tier->activeSelf() && skinname) setText(skinname->getComponent<controls::Text>(), tier->name());
}

void Ui_Manager::_SetBallName(const std::string& name) { currentClickedBallName = name; }

void Ui_Manager::_SetBallPrice(int price) {
  currentClickedBallPrice = price;
  // Whole-number division drops the remainder: a price of 1000 coins is 40 gems, and 990 is 39.
  currectClickedBallGemPrice = price / kGemPriceDivisor;
}

// Tries three ways in order: choose an owned ball, pay with gems, pay with coins. Despite its
// name, isbought means the coin steps may still run; the gem step clears it once it has taken the
// purchase on.
void Ui_Manager::_NewUnlockBall() {
  _name = prefs_keys::ballSkinKey(currentClickedBallName);
  isbought = true;

  // An owned ball becomes the choice and costs nothing.
  if (ballOwned(_name)) {
    // Sets the mark on every button by comparing names, which clears the old choice and marks the
    // new one in a single pass.
    for (const auto& button : SkinsButtons)
      if (button) setChildActive(button.get(), ui_paths::selectSelected, button->name() == currentClickedBallName);
    PlayerPrefs::SetString(prefs_keys::SelectedBall, _name);
    setBallMaterial();
    return;
  }

  // Gems first: Rare and Legendary balls at a 25th of the price, without the tier rule.
  if (gemBalance() >= currectClickedBallGemPrice) {
    for (std::size_t i = 0; i < SkinsButtons.size(); ++i) {
      engine::GameObject* button = SkinsButtons[i].get();
      if (!button || button->name() != currentClickedBallName) continue;
      std::string tier = tierOf(button);
      if (tier == ui_paths::Rare || tier == ui_paths::Legendary) {
        // Cleared before the commit, not after it, so a gem purchase that could not be saved ends
        // with its message and does not go on to charge coins.
        isbought = false;
        prefs::Transaction goods = owning(_name, prefs_keys::rarecounter);
        // The choice travels in the same transaction as the ownership, so a refused purchase
        // leaves the previous ball selected.
        goods.setString(prefs_keys::SelectedBall, _name);
        if (ScoreManager::instance &&
            ScoreManager::instance->CommitGemChange(negateSaturating(currectClickedBallGemPrice), goods)) {
          DisableSelected();
          SkinBought(static_cast<int>(i));
        } else {
          showMessage(ui_preMainMenu, ui_paths::SkinMsg, ui_paths::SkinMsgText, kMessageNotSaved);
        }
      }
      // The first button with the clicked name settles the gem step. For a Common ball nothing has
      // happened yet and isbought is still true, so the coin steps below take over.
      break;
    }
  }

  // Too few coins leads only to a message. BuyFirst changes no balance, so the opposite test below
  // cannot then pass as well.
  if (isbought && coinBalance() < currentClickedBallPrice) {
    for (std::size_t i = 0; i < SkinsButtons.size(); ++i)
      if (SkinsButtons[i] && SkinsButtons[i]->name() == currentClickedBallName) BuyFirst(static_cast<int>(i));
  }

  if (isbought && coinBalance() >= currentClickedBallPrice) {
    for (std::size_t i = 0; i < SkinsButtons.size(); ++i) {
      engine::GameObject* button = SkinsButtons[i].get();
      if (!button || button->name() != currentClickedBallName) continue;
      std::string tier = tierOf(button);
      int index = static_cast<int>(i);
      // Common balls have no condition beyond the price. A Rare one needs commoncounter at 3: with
      // 2 bought the click ends in BuyFirst, and after the third it goes through. Legendary balls
      // check rarecounter against 4 in the same way.
      if (tier == ui_paths::Common) {
        BuyWithCoins(index, prefs_keys::commoncounter);
      } else if (tier == ui_paths::Rare && PlayerPrefs::GetCount(prefs_keys::commoncounter) >= kCommonBoughtForRare) {
        BuyWithCoins(index, prefs_keys::rarecounter);
      } else if (tier == ui_paths::Legendary &&
                 PlayerPrefs::GetCount(prefs_keys::rarecounter) >= kRareBoughtForLegendary) {
        // No tier opens after Legendary, so this purchase moves no counter.
        BuyWithCoins(index, {});
      } else {
        BuyFirst(index);
        break;
      }
    }
  }

  // Reached after a purchase and after a refusal alike; the owned-ball branch returned earlier,
  // having made the same call itself.
  setBallMaterial();
}

// Works on the _name and price left by the click, so it is only valid from within _NewUnlockBall.
// The index serves just to redraw the button.
void Ui_Manager::BuyWithCoins(int i, std::string_view counter) {
  prefs::Transaction goods = owning(_name, counter);
  goods.setString(prefs_keys::SelectedBall, _name);
  // The price becomes a negative change. The negation saturates because the lowest int has no
  // positive counterpart.
  if (!ScoreManager::instance ||
      !ScoreManager::instance->CommitCoinChange(negateSaturating(currentClickedBallPrice), goods)) {
    showMessage(ui_preMainMenu, ui_paths::SkinMsg, ui_paths::SkinMsgText, kMessageNotSaved);
    return;
  }
  // All marks are cleared before SkinBought sets the new one; the other way round would wipe it.
  DisableSelected();
  SkinBought(i);
}

void Ui_Manager::DisableSelected() {
  for (const auto& button : SkinsButtons) setChildActive(button.get(), ui_paths::selectSelected, false);
}

void Ui_Manager::SkinBought(int i) {
  engine::GameObject* button = storeButton(i);
  setChildActive(button, ui_paths::price, false);
  setChildActive(button, ui_paths::selectLock, false);
  setChildActive(button, ui_paths::selectSelected, true);
}

void Ui_Manager::BuyFirst(int i) {
  // An index without a button yields an empty tier and so falls through to kMessageCommon.
  std::string tier = tierOf(storeButton(i));
  std::string_view message = tier == ui_paths::Rare        ? kMessageRare
                             : tier == ui_paths::Legendary ? kMessageLegendary
                                                           : kMessageCommon;
  showMessage(ui_preMainMenu, ui_paths::SkinMsg, ui_paths::SkinMsgText, message);
}

// Buys by button number, with the price taken from prices instead of the last click. It swaps the
// picture and leaves the selected ball as it was.
void Ui_Manager::_BuyPlayer(int buttonno) {
  engine::GameObject* button = storeButton(buttonno);
  // A negative number turns into a huge value here, but storeButton has already returned null for
  // it, and the test below stops on that first.
  auto n = static_cast<std::size_t>(buttonno);
  // The scene binds button numbers; one without a price or picture buys nothing.
  if (!button || n >= prices.size() || n >= unlockedskin.size()) return;
  // Too few coins, or a tier not yet open, ends the press without a message; only a refused commit
  // shows one.
  if (coinBalance() < prices[n]) return;
  std::string tier = tierOf(button);
  bool common = tier == ui_paths::Common;
  bool rare = tier == ui_paths::Rare && PlayerPrefs::GetCount(prefs_keys::commoncounter) >= kCommonBoughtForRare;
  bool legendary =
      tier == ui_paths::Legendary && PlayerPrefs::GetCount(prefs_keys::rarecounter) >= kRareBoughtForLegendary;
  if (!common && !rare && !legendary) return;
  // Recorded under the bare button name, the key UnlockPlayers reads back.
  std::string_view counter = common ? prefs_keys::commoncounter : rare ? prefs_keys::rarecounter : std::string_view();
  if (!ScoreManager::instance ||
      !ScoreManager::instance->CommitCoinChange(negateSaturating(prices[n]), owning(button->name(), counter))) {
    showMessage(ui_preMainMenu, ui_paths::SkinMsg, ui_paths::SkinMsgText, kMessageNotSaved);
    return;
  }
  // The picture changes only after the commit, so a button never looks bought when the purchase
  // was not recorded.
  if (auto* image = button->getComponent<controls::Image>()) image->sprite = unlockedskin[n];
}

void Ui_Manager::UnlockPlayers() {
  // Button 0 is the starter ball, whose picture is always the unlocked one.
  for (std::size_t i = 1; i < SkinsButtons.size(); ++i) {
    engine::GameObject* button = SkinsButtons[i].get();
    // A button beyond the end of unlockedskin keeps its picture, because there is none to give it.
    if (!button || i >= unlockedskin.size() || PlayerPrefs::GetInt(button->name()) != 1) continue;
    if (auto* image = button->getComponent<controls::Image>()) image->sprite = unlockedskin[i];
  }
}

void Ui_Manager::OnSkinStore() {
  // The state stays at Loading while the list is open and returns to Ready in DelayOnSkinBack, 0.5
  // s after it closes.
  if (GameManager::instance) GameManager::instance->gameStates = GameStates::Loading;
  setActive(ui_diaLOg, true);
  setActive(ui_diaLOg, ui_paths::SkinStore, true);
  CheckBallUnlocking();
}

void Ui_Manager::OnSkinStorBack() {
  setActive(ui_diaLOg, false);
  // The list is switched off along with the layer, so it does not come back when the layer opens
  // for another dialog.
  setActive(ui_diaLOg, ui_paths::SkinStore, false);
  invoke(&Ui_Manager::DelayOnSkinBack, kSkinBackDelay, "DelayOnSkinBack");
}

void Ui_Manager::DelayOnSkinBack() {
  if (GameManager::instance) GameManager::instance->gameStates = GameStates::Ready;
}

void Ui_Manager::CheckBallUnlocking() {
  allballs = at(ui_diaLOg, ui_paths::SkinStoreBalls);
  int textureSelected = PlayerPrefs::GetInt(prefs_keys::textureSelected);
  // Written before the early return, so the first colour is recorded as owned even when the scene
  // has no ball list.
  PlayerPrefs::SetInt(prefs_keys::colourSlotKey(0), 1);
  if (!allballs) return;
  for (int i = 0; i < allballs->childCount(); ++i) {
    runtime().log().info("loop");
    // The child count only sets how many slots to try; each ball is found by its key, so the order
    // of the children does not matter. A slot with no matching object is skipped.
    engine::GameObject* ball = allballs->find(prefs_keys::colourSlotKey(i));
    if (!ball || !colourOwned(i)) continue;
    setChildActive(ball, ui_paths::ballUnlock, false);
    setChildActive(ball, ui_paths::ballLock, false);
    setChildActive(ball, ui_paths::ballPrice, false);
    // These two flags are opposites: an owned colour shows either the selected mark or the select
    // control. With textureSelected at 2, slot 2 gets the mark and the other owned slots get the
    // control.
    setChildActive(ball, ui_paths::ballSelected, i == textureSelected);
    setChildActive(ball, ui_paths::ballSelect, i != textureSelected);
  }
}

// Kept for OnBallUnlock and OnBallSelect, which act on this number, so a ball's control has to
// call this first.
void Ui_Manager::OnBallNumber(int ballNo) { ballNumber = ballNo; }

void Ui_Manager::OnBallUnlock(int price) {
  if (coinBalance() <= price) return;
  runtime().log().info("?");
  // Recorded under the key CheckBallUnlocking reads, so the bought ball stays owned.
  if (!ScoreManager::instance ||
      !ScoreManager::instance->CommitCoinChange(negateSaturating(price), owning(prefs_keys::colourSlotKey(ballNumber)))) {
    showMessage(ui_diaLOg, ui_paths::SkinStoreMsg, ui_paths::SkinStoreMsgText, kMessageNotSaved);
    return;
  }
  // The redraw reads the key just committed, which is what removes the lock and price from the
  // bought ball.
  CheckBallUnlocking();
}

void Ui_Manager::OnBallSelect() {
  // Stored before the redraw, because CheckBallUnlocking reads this key to place the selected
  // mark.
  PlayerPrefs::SetInt(prefs_keys::textureSelected, ballNumber);
  CheckBallUnlocking();
  if (SkinManager::instance) SkinManager::instance->SetBallTexture();
}
