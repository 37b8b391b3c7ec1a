#pragma once
// The ball store: the panel "Skin" on the pre-menu, with one tier panel ("Common", "Rare",
// "Legendary") of ball buttons shown at a time under SkinPanel. Tiers open in order: three
// Common balls bought with coins open Rare, four Rare balls open Legendary; gems buy Rare and
// Legendary balls at a 25th of the price without waiting for their tier.
//
//   controls  "Skin" (opened by _SkinOpen in place of "btn_SkinOpen"), its message "Skin/Msg"
//             with "Skin/Msg/Text"; under SkinPanel the tier panels, their ball buttons (each
//             with "price", "select/lock" and "select/selected") and the tier label "Icon/name"
//   enter     the "Balls" button on the pre-menu; the scene's close control hides it
//   leave     the scene's own close control
//   update    nothing per frame; a press of a ball button names the ball and its price, then
//             asks for it (_SetBallName, _SetBallPrice, _NewUnlockBall)

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/handle.h"

namespace engine {
class GameObject;
}
class Ui_Manager;

class BallStore {
 public:
  explicit BallStore(Ui_Manager& ui) : ui_(ui) {}

  // Binds the tier panels and the tier label, collects the ball buttons and shows their state.
  void bind();

  // Shows every button as locked, owned or chosen from the saved state; bronze is always owned.
  void _CheckBallUnlock();
  // Opens the store panel "Skin" on the pre-menu.
  void _SkinOpen();
  // Shows the tier panel `no` steps away (wrapping around) and its name.
  void skinChangeButton(int no);
  // Writes the shown tier's name on the label.
  void skinName_checker();
  // The pressed ball's name; each ball button binds this, then its price, then the press.
  void _SetBallName(const std::string& name);
  // The pressed ball's coin price, and its gem price: a 25th of it, toward zero.
  void _SetBallPrice(int price);
  // Chooses an owned ball, buys one (gems first, then coins by the tier rules) or shows why not.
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

 private:
  // Buys button i with coins, moving `counter` on (none when empty): coins paid, key, choice and
  // counter saved in one write, then marks off and the button chosen; the refusal message when
  // the store cannot take it.
  void BuyWithCoins(int i, std::string_view counter);
  // Shows `message` in the store's message box.
  void showMessage(std::string_view message);
  // The store button of that number, or null.
  engine::GameObject* storeButton(int i) const;
  // The number of the first button of that name, or -1.
  int buttonNamed(const std::string& name) const;

  Ui_Manager& ui_;
  std::array<engine::Ref<engine::GameObject>, 3> skins_type;  // "Common", "Rare", "Legendary"
  std::vector<engine::Ref<engine::GameObject>> SkinsButtons;  // every store button, by number
  int skinno = 0;                            // tier panel shown: 0 Common, 1 Rare, 2 Legendary
  std::string currentClickedBallName;        // name of the ball button last pressed
  int currentClickedBallPrice = 0;           // its coin price
  int currectClickedBallGemPrice = 0;        // its gem price
  std::string _name;                         // the skin key being handled
  bool isbought = false;                     // true until gems have paid for the press
};
