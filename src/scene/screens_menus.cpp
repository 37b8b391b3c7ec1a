// The always-shown canvas, the pre-menu with the ball store, and the main menu.

#include <string>

#include "game/ads/reward_names.h"
#include "game/ads/rewarded_video.h"
#include "game/looks/skin_manager.h"
#include "game/ui/ui_manager.h"
#include "scene/ball_skins.h"
#include "scene/control_kit.h"
#include "scene/screen_colors.h"
#include "scene/screens.h"
#include "scene/store_prices.h"

namespace scene {
namespace {
using namespace layout;

// The panel's name is the tier of the buttons in it; the store steps through them in this order.
struct Tier {
  std::string_view name;
  SkinTier tier;
};
constexpr Tier kTiers[] = {{"Common", SkinTier::Common}, {"Rare", SkinTier::Rare}, {"Legendary", SkinTier::Legendary}};

engine::Vec2 storeButtonCentre(int index) {
  int column = index % kStoreColumns;
  int row = index / kStoreColumns;
  return kStoreButtonsFirst.centre + engine::Vec2{kStoreButtonStep.x * column, kStoreButtonStep.y * row};
}

// One ball button, named after its ball, with "price", "select/lock" and "select/selected".
// Pressing it tells the store the ball's name and price, then asks for it.
void storeButton(engine::Runtime& rt, engine::GameObject* tierPanel, Ui_Manager& ui, std::string name, int price,
                 int index) {
  engine::Vec2 c = storeButtonCentre(index);
  controls::Button* b = kit::button(rt, tierPanel, name, {c, kStoreButtonsFirst.size},
                                    kit::bind(&ui,
                                              [name, price](Ui_Manager& u) {
                                                u._SetBallName(name);
                                                u._SetBallPrice(price);
                                                u._NewUnlockBall();
                                              }),
                                    colors::kPanel);
  engine::GameObject* o = &b->gameObject();
  o->getComponent<controls::Image>()->sprite = "ball_" + name;
  kit::label(rt, o, "price", {c + kStorePriceOffset, kStorePriceSize}, std::to_string(price), 36);
  engine::GameObject* select = kit::group(rt, o, "select", {c, kStoreButtonsFirst.size});
  kit::image(rt, select, "lock", {c + kStoreLockOffset, kStoreLockSize}, colors::kLock, "lock")->raycastTarget = false;
  // Marks over the button must not swallow its press.
  kit::image(rt, select, "selected", {c, kStoreSelectedSize}, colors::kSelected, "selected")->raycastTarget = false;
}

// The store panel "Skin": the tier panels under the skin panel, the tier label with its arrows,
// a close control and the refusal message "Msg". Only the Common tier shows at first.
void buildStore(engine::Runtime& rt, engine::GameObject* preMenu, Ui_Manager& ui) {
  engine::GameObject* skin = &kit::image(rt, preMenu, "Skin", kSkin, colors::kPanel)->gameObject();
  engine::GameObject* panel = kit::group(rt, skin, "SkinPanel", kSkinPanel);
  ui.SkinPanel = panel;

  for (const Tier& tier : kTiers) {
    engine::GameObject* tierPanel = kit::group(rt, panel, tier.name, kSkinPanel);
    std::size_t place = 0;
    for (const BallSkin& skin : ballSkins) {
      if (skin.tier != tier.tier) continue;
      int price = store_prices::priceOf(skin.tier, place);
      storeButton(rt, tierPanel, ui, std::string(skin.name), price, static_cast<int>(place));
      // The sprite variant's tables, by button number (the same order as the buttons).
      ui.lockedSkin.push_back("locked_" + skinKey(skin));
      ui.unlockedskin.push_back(skinKey(skin));
      ui.prices.push_back(price);
      ++place;
    }
    tierPanel->setActive(tier.tier == SkinTier::Common);
  }
  engine::GameObject* icon = kit::group(rt, panel, "Icon", kTierIcon);
  kit::label(rt, icon, "name", kTierIcon, "Common", 56);
  kit::button(rt, skin, "btn_TierLeft", kTierLeft, kit::bind(&ui, [](Ui_Manager& u) { u.skinChangeButton(-1); }));
  kit::button(rt, skin, "btn_TierRight", kTierRight, kit::bind(&ui, [](Ui_Manager& u) { u.skinChangeButton(1); }));
  // Closing the store is the scene's own affair: the panel goes, its open button comes back.
  engine::Ref<engine::GameObject> skinRef(skin);
  kit::button(rt, skin, "btn_SkinClose", kSkinClose, [skinRef, preMenu = engine::Ref<engine::GameObject>(preMenu)] {
    if (skinRef) skinRef->setActive(false);
    if (preMenu)
      if (engine::GameObject* open = preMenu->find("btn_SkinOpen")) open->setActive(true);
  });

  engine::GameObject* msg = &kit::image(rt, skin, "Msg", kSkinMsg, colors::kPanel)->gameObject();
  kit::label(rt, msg, "Text", kSkinMsg, "", 44)->color = colors::kWarning;
  msg->setActive(false);
  skin->setActive(false);
}

void skinManagerCall(void (SkinManager::*op)()) {
  if (SkinManager::instance) (SkinManager::instance->*op)();
}

}  // namespace

engine::GameObject* buildCanvasCamera(engine::Runtime& rt) {
  engine::GameObject* root = kit::screen(rt, "canvasCamera", kOrderCanvasCamera);
  engine::GameObject* coins = &kit::image(rt, root, "coins", kCoins, colors::kCoin, "coin_icon")->gameObject();
  kit::label(rt, coins, "coin", kCoinsText, "00");
  engine::GameObject* gems = &kit::image(rt, root, "Gems", kGems, colors::kGem, "gem_icon")->gameObject();
  kit::label(rt, gems, "gems", kGemsText, "00");
  // Up while the scene loads; Init takes it down.
  kit::image(rt, root, "loading", kFullScreen, colors::kVeil, "loading");
  return root;
}

engine::GameObject* buildPreMainMenu(engine::Runtime& rt, Ui_Manager& ui) {
  engine::GameObject* root = kit::screen(rt, "ui_preMainMenu", kOrderPreMainMenu);
  kit::button(rt, root, "Start", kStart, kit::bind(&ui, [](Ui_Manager& u) { u.PreManiMenu_off(); }), colors::kGo);

  // The colour picker: arrows step through the colours; a locked one shows its lock and price.
  engine::GameObject* things = kit::group(rt, root, "BallSkinThings", kBallSkinThings);
  kit::image(rt, things, "lock", kBallLock, colors::kLock, "lock")->gameObject().setActive(false);
  kit::button(rt, things, "btn_Unlock", kBallUnlock, [] { skinManagerCall(&SkinManager::OnBallUnlock); },
              colors::kReward)
      ->gameObject()
      .setActive(false);
  kit::label(rt, things, "price", kBallPrice, "")->gameObject().setActive(false);
  kit::button(rt, things, "btn_ColorLeft", {kBallLock.centre - engine::Vec2{120, 0}, kBallLock.size}, [] {
    if (SkinManager::instance) SkinManager::instance->colorChangeButton(-1);
  });
  kit::button(rt, things, "btn_ColorRight", {kBallUnlock.centre + engine::Vec2{200, 0}, kBallLock.size}, [] {
    if (SkinManager::instance) SkinManager::instance->colorChangeButton(1);
  });

  kit::button(rt, root, "btn_SkinOpen", kSkinOpen, kit::bind(&ui, [](Ui_Manager& u) { u._SkinOpen(); }));
  buildStore(rt, root, ui);
  return root;
}

engine::GameObject* buildMainMenu(engine::Runtime& rt, Ui_Manager& ui) {
  engine::GameObject* root = kit::screen(rt, "ui_MainMenu", kOrderMainMenu);

  engine::GameObject* bar = &kit::image(rt, root, "shootBar", kShootBar, colors::kBarBack)->gameObject();
  controls::Image* filler = kit::image(rt, bar, "filler", kShootBar, colors::kShootFill);
  filler->fillMethod = controls::FillMethod::Vertical;
  filler->setFillAmount(0);
  // The bar stands still until the first press; its sweep runs only while the button is held.
  filler->raycastTarget = false;
  filler->gameObject().addComponent<controls::Animation>()->setEnabled(false);

  kit::label(rt, root, "wrongshoot", kWrongShoot, "Hold longer for a stronger throw!", 52)->gameObject().setActive(false);

  engine::GameObject* shoot = &kit::image(rt, root, "btn_Shoot", kShootButton, colors::kGo, "shoot")->gameObject();
  auto* handlers = shoot->addComponent<controls::PointerHandlers>();
  handlers->onPointerDown.addListener(kit::bind(&ui, [](Ui_Manager& u) { u.shootButton_down(); }));
  handlers->onPointerUp.addListener(kit::bind(&ui, [](Ui_Manager& u) { u.shootButton_up(); }));

  // The gem video pays 150 gems; the button shows only while a rewarded video is ready.
  ui.gemVideoAdButton = kit::button(rt, root, "btn_GemVideo", kGemVideoButton, [] {
    if (_RewardedVideo::instance) _RewardedVideo::instance->_ShowRewardedVideo(std::string(reward_names::gems));
  }, colors::kReward);
  kit::label(rt, &ui.gemVideoAdButton->gameObject(), "Text", kGemVideoButton, "+150 gems", 44);
  ui.gemVideoAdButton->gameObject().setActive(false);
  kit::button(rt, root, "btn_SkinStore", kSkinStoreButton, kit::bind(&ui, [](Ui_Manager& u) { u.OnSkinStore(); }));
  return root;
}

}  // namespace scene
