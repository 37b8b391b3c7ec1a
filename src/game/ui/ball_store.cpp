#include "game/ui/ball_store.h"

#include <cstdint>
#include <string_view>

#include "game/looks/skin_manager.h"
#include "game/progress/saturating.h"
#include "game/progress/score_manager.h"
#include "game/saves/player_prefs.h"
#include "game/saves/prefs_keys.h"
#include "game/ui/ui_lookup.h"
#include "game/ui/ui_manager.h"
#include "platform/controls/image.h"
#include "platform/prefs/store.h"
#include "platform/runtime/object.h"

using namespace ui_lookup;

namespace {

// Under SkinPanel; the tier names are also the tiers of the store buttons beneath them.
constexpr std::string_view kCommon = "Common";
constexpr std::string_view kRare = "Rare";
constexpr std::string_view kLegendary = "Legendary";
constexpr std::string_view kTierLabel = "Icon/name";
// Under ui_preMainMenu.
constexpr std::string_view kSkin = "Skin";
constexpr std::string_view kSkinOpen = "btn_SkinOpen";
constexpr std::string_view kMessage = "Skin/Msg";
constexpr std::string_view kMessageText = "Skin/Msg/Text";
// Under each store button.
constexpr std::string_view kPrice = "price";
constexpr std::string_view kLock = "select/lock";
constexpr std::string_view kSelected = "select/selected";

// Gems cost a 25th of the coin price.
constexpr int kGemPriceDivisor = 25;
// Coin purchases open the tiers in order: three Common balls open Rare, four Rare open Legendary.
constexpr int kCommonBoughtForRare = 3;
constexpr int kRareBoughtForLegendary = 4;

constexpr std::string_view kMessageRare = "Buy 3 Common First";
constexpr std::string_view kMessageLegendary = "Buy 4 Rare First";
constexpr std::string_view kMessageCommon = "Not enough coins";
constexpr std::string_view kMessageNotSaved = "Progress can't be saved right now";

int coinBalance() { return ScoreManager::get(&ScoreManager::coins, 0); }
int gemBalance() { return ScoreManager::get(&ScoreManager::gems, 0); }

// A button's tier is the name of the panel it sits in.
std::string tierOf(const engine::GameObject* button) {
  return button && button->parent() ? button->parent()->name() : std::string();
}

void setChildActive(engine::GameObject* parent, std::string_view path, bool active) {
  if (parent) setActive(parent->find(path), active);
}

// The starter ball is owned by rule, whatever the store holds.
bool ballOwned(const std::string& key) { return key == prefs_keys::ball_bronze || PlayerPrefs::GetFlag(key); }

// What a bought ball writes: its key owned, and the purchase counter it moves on, if any.
prefs::Transaction owning(const std::string& key, std::string_view counter = {}) {
  prefs::Transaction goods;
  goods.setInt(key, 1);
  if (!counter.empty()) goods.setInt(counter, addSaturating(PlayerPrefs::GetCount(counter), 1));
  return goods;
}

void setBallMaterial() {
  SkinManager::call(&SkinManager::_SetBallMaterial);
}

}  // namespace

void BallStore::bind() {
  skins_type = {at(ui_.SkinPanel, kCommon), at(ui_.SkinPanel, kRare), at(ui_.SkinPanel, kLegendary)};
  ui_.skinname = at(ui_.SkinPanel, kTierLabel);
  for (const auto& tier : skins_type) {
    if (!tier) continue;
    for (engine::GameObject* button : tier->children()) SkinsButtons.emplace_back(button);
  }
  _CheckBallUnlock();
}

engine::GameObject* BallStore::storeButton(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= SkinsButtons.size()) return nullptr;
  return SkinsButtons[static_cast<std::size_t>(i)].get();
}

int BallStore::buttonNamed(const std::string& name) const {
  for (std::size_t i = 0; i < SkinsButtons.size(); ++i)
    if (SkinsButtons[i] && SkinsButtons[i]->name() == name) return static_cast<int>(i);
  return -1;
}

void BallStore::_CheckBallUnlock() {
  PlayerPrefs::SetInt(prefs_keys::ball_bronze, 1);
  std::string selected = PlayerPrefs::GetString(prefs_keys::SelectedBall, prefs_keys::ball_bronze);
  for (const auto& ref : SkinsButtons) {
    engine::GameObject* button = ref.get();
    if (!button) continue;
    _name = prefs_keys::ballSkinKey(button->name());
    setChildActive(button, kPrice, true);
    setChildActive(button, kLock, true);
    setChildActive(button, kSelected, false);
    if (ballOwned(_name)) {
      setChildActive(button, kPrice, false);
      setChildActive(button, kLock, false);
      if (selected == _name) setChildActive(button, kSelected, true);
    }
  }
}

void BallStore::_SkinOpen() {
  // A refusal belongs to the ball that was pressed; it does not greet the next visit.
  setActive(ui_.ui_preMainMenu, kMessage, false);
  setActive(ui_.ui_preMainMenu, kSkin, true);
  setActive(ui_.ui_preMainMenu, kSkinOpen, false);
}

void BallStore::skinChangeButton(int no) {
  // The refusal was about a ball of the tier that goes.
  setActive(ui_.ui_preMainMenu, kMessage, false);
  for (const auto& tier : skins_type) setActive(tier, false);
  // Counted wide: a scene binding may step by any int without overflowing.
  std::int64_t next = std::int64_t{skinno} + no;
  skinno = next > 2 ? 0 : next < 0 ? 2 : static_cast<int>(next);
  const auto& shown = skins_type[static_cast<std::size_t>(skinno)];
  setActive(shown, true);
  if (shown && ui_.skinname) setText(ui_.skinname->getComponent<controls::Text>(), shown->name());
}

void BallStore::skinName_checker() {
  for (const auto& tier : skins_type)
    if (tier && tier->activeSelf() && ui_.skinname) setText(ui_.skinname->getComponent<controls::Text>(), tier->name());
}

void BallStore::_SetBallName(const std::string& name) { currentClickedBallName = name; }

void BallStore::_SetBallPrice(int price) {
  currentClickedBallPrice = price;
  currectClickedBallGemPrice = price / kGemPriceDivisor;
}

void BallStore::_NewUnlockBall() {
  _name = prefs_keys::ballSkinKey(currentClickedBallName);
  isbought = true;

  // An owned ball becomes the choice and costs nothing.
  if (ballOwned(_name)) {
    for (const auto& button : SkinsButtons)
      if (button) setChildActive(button.get(), kSelected, button->name() == currentClickedBallName);
    PlayerPrefs::SetString(prefs_keys::SelectedBall, _name);
    setBallMaterial();
    return;
  }

  int pressed = buttonNamed(currentClickedBallName);
  std::string tier = tierOf(storeButton(pressed));

  // Gems first: Rare and Legendary balls at a 25th of the price, without the tier rule.
  if (gemBalance() >= currectClickedBallGemPrice && (tier == kRare || tier == kLegendary)) {
    isbought = false;
    prefs::Transaction goods = owning(_name, prefs_keys::rarecounter);
    goods.setString(prefs_keys::SelectedBall, _name);
    if (ScoreManager* score = ScoreManager::instance;
        score && score->CommitGemChange(negateSaturating(currectClickedBallGemPrice), goods)) {
      DisableSelected();
      SkinBought(pressed);
    } else {
      showMessage(kMessageNotSaved);
    }
  }

  // Then coins, by the tier rules.
  if (isbought && pressed >= 0) {
    if (coinBalance() < currentClickedBallPrice) {
      BuyFirst(pressed);
    } else if (tier == kCommon) {
      BuyWithCoins(pressed, prefs_keys::commoncounter);
    } else if (tier == kRare && PlayerPrefs::GetCount(prefs_keys::commoncounter) >= kCommonBoughtForRare) {
      BuyWithCoins(pressed, prefs_keys::rarecounter);
    } else if (tier == kLegendary && PlayerPrefs::GetCount(prefs_keys::rarecounter) >= kRareBoughtForLegendary) {
      BuyWithCoins(pressed, {});
    } else {
      BuyFirst(pressed);
    }
  }

  setBallMaterial();
}

void BallStore::BuyWithCoins(int i, std::string_view counter) {
  prefs::Transaction goods = owning(_name, counter);
  goods.setString(prefs_keys::SelectedBall, _name);
  ScoreManager* score = ScoreManager::instance;
  if (!score || !score->CommitCoinChange(negateSaturating(currentClickedBallPrice), goods)) {
    showMessage(kMessageNotSaved);
    return;
  }
  DisableSelected();
  SkinBought(i);
}

void BallStore::DisableSelected() {
  for (const auto& button : SkinsButtons) setChildActive(button.get(), kSelected, false);
}

void BallStore::SkinBought(int i) {
  engine::GameObject* button = storeButton(i);
  setChildActive(button, kPrice, false);
  setChildActive(button, kLock, false);
  setChildActive(button, kSelected, true);
}

void BallStore::BuyFirst(int i) {
  std::string tier = tierOf(storeButton(i));
  showMessage(tier == kRare ? kMessageRare : tier == kLegendary ? kMessageLegendary : kMessageCommon);
}

void BallStore::showMessage(std::string_view message) {
  // Off and on again, so the message shows afresh even when it is already up.
  setActive(ui_.ui_preMainMenu, kMessage, false);
  setActive(ui_.ui_preMainMenu, kMessage, true);
  setText(ui_.ui_preMainMenu, kMessageText, std::string(message));
}

void BallStore::_BuyPlayer(int buttonno) {
  engine::GameObject* button = storeButton(buttonno);
  auto n = static_cast<std::size_t>(buttonno);
  // The scene binds button numbers; one without a price or picture buys nothing.
  if (!button || n >= ui_.prices.size() || n >= ui_.unlockedskin.size()) return;
  if (coinBalance() < ui_.prices[n] || PlayerPrefs::GetFlag(button->name())) return;
  std::string tier = tierOf(button);
  bool common = tier == kCommon;
  bool rare = tier == kRare && PlayerPrefs::GetCount(prefs_keys::commoncounter) >= kCommonBoughtForRare;
  bool legendary = tier == kLegendary && PlayerPrefs::GetCount(prefs_keys::rarecounter) >= kRareBoughtForLegendary;
  if (!common && !rare && !legendary) return;
  // Recorded under the bare button name, the key UnlockPlayers reads back.
  std::string_view counter = common ? prefs_keys::commoncounter : rare ? prefs_keys::rarecounter : std::string_view();
  ScoreManager* score = ScoreManager::instance;
  if (!score || !score->CommitCoinChange(negateSaturating(ui_.prices[n]), owning(button->name(), counter))) {
    showMessage(kMessageNotSaved);
    return;
  }
  if (auto* image = button->getComponent<controls::Image>()) image->sprite = ui_.unlockedskin[n];
}

void BallStore::UnlockPlayers() {
  // Button 0 is the starter ball, whose picture is always the unlocked one.
  for (std::size_t i = 1; i < SkinsButtons.size(); ++i) {
    engine::GameObject* button = SkinsButtons[i].get();
    if (!button || i >= ui_.unlockedskin.size() || !PlayerPrefs::GetFlag(button->name())) continue;
    if (auto* image = button->getComponent<controls::Image>()) image->sprite = ui_.unlockedskin[i];
  }
}
