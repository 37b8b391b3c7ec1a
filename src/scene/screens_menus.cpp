// The always-shown canvas, the pre-menu with the ball store, and the main menu.

#include <string>

#include "game/ads/reward_names.h"
#include "game/ads/rewarded_video.h"
#include "game/looks/skin_manager.h"
#include "game/progress/leader_board.h"
#include "game/progress/run_watch.h"
#include "game/ui/board_screen.h"
#include "game/ui/save_notice.h"
#include "game/ui/sound_toggle.h"
#include "game/ui/ui_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/controls/text.h"
#include "scene/ball_skins.h"
#include "scene/control_kit.h"
#include "scene/screen_colors.h"
#include "scene/screen_motion.h"
#include "scene/screens.h"
#include "scene/sound_clips.h"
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

// A price with a coin before it, the two centred together; the coin is the label's child, so it
// hides with the price.
controls::Text* coinPrice(engine::Runtime& rt, engine::GameObject* parent, std::string_view name, const Place& place,
                          std::string_view text, int fontSize) {
  constexpr float digitWidth = 0.64f;  // a digit's width in the font, in ems
  constexpr float gap = 8;
  float side = place.size.y * 0.9f;
  float width = digitWidth * static_cast<float>(fontSize) * static_cast<float>(text.size());
  float left = place.centre.x - (side + gap + width) / 2;
  Place words{{left + side + gap + width / 2, place.centre.y}, place.size};
  controls::Text* price = kit::label(rt, parent, name, words, text, fontSize);
  kit::icon(rt, &price->gameObject(), "coin", {{left + side / 2, place.centre.y}, {side, side}}, "coin");
  return price;
}

// One ball button, named after its ball and showing it in its own colour, with "price",
// "select/lock" and "select/selected". Pressing it tells the store the ball's name and price,
// then asks for it.
void storeButton(engine::Runtime& rt, engine::GameObject* tierPanel, Ui_Manager& ui, const BallSkin& skin, int price,
                 int index) {
  std::string name(skin.name);
  engine::Vec2 c = storeButtonCentre(index);
  controls::Button* b = kit::button(rt, tierPanel, name, {c, kStoreButtonsFirst.size},
                                    kit::bind(&ui,
                                              [name, price](Ui_Manager& u) {
                                                u._SetBallName(name);
                                                u._SetBallPrice(price);
                                                u._NewUnlockBall();
                                              }),
                                    skin.colour, skinKey(skin));
  engine::GameObject* o = &b->gameObject();
  coinPrice(rt, o, "price", {c + kStorePriceOffset, kStorePriceSize}, std::to_string(price), 36);
  engine::GameObject* select = kit::group(rt, o, "select", {c, kStoreButtonsFirst.size});
  // Marks over the button must not swallow its press.
  kit::icon(rt, select, "lock", {c + kStoreLockOffset, kStoreLockSize}, "lock");
  kit::icon(rt, select, "selected", {c, kStoreSelectedSize}, "ring", colors::kSelected);
}

// The store panel "Skin": the tier panels under the skin panel, the tier label with its arrows,
// a close control and the refusal message "Msg". Only the Common tier shows at first.
void buildStore(engine::Runtime& rt, engine::GameObject* preMenu, Ui_Manager& ui) {
  engine::GameObject* skin = &kit::image(rt, preMenu, "Skin", kSkin, colors::kPanel, kit::kRounded)->gameObject();
  engine::GameObject* panel = kit::group(rt, skin, "SkinPanel", kSkinPanel);
  ui.SkinPanel = panel;

  for (const Tier& tier : kTiers) {
    engine::GameObject* tierPanel = kit::group(rt, panel, tier.name, kSkinPanel);
    std::size_t place = 0;
    for (const BallSkin& skin : ballSkins) {
      if (skin.tier != tier.tier) continue;
      int price = store_prices::priceOf(skin.tier, place);
      storeButton(rt, tierPanel, ui, skin, price, static_cast<int>(place));
      // The sprite variant's tables, by button number (the same order as the buttons): a locked
      // ball shows its own picture, with the lock mark over it.
      ui.lockedSkin.push_back(skinKey(skin));
      ui.unlockedskin.push_back(skinKey(skin));
      ui.prices.push_back(price);
      ++place;
    }
    tierPanel->setActive(tier.tier == SkinTier::Common);
  }
  engine::GameObject* tierName = &kit::icon(rt, panel, "Icon", kTierIcon, kit::kPill, colors::kGlass)->gameObject();
  kit::label(rt, tierName, "name", kTierIcon, "Common", 56);
  kit::iconButton(rt, skin, "btn_TierLeft", kTierLeft, "arrow_left", {},
                  kit::bind(&ui, [](Ui_Manager& u) { u.skinChangeButton(-1); }), colors::kPrimary);
  kit::iconButton(rt, skin, "btn_TierRight", kTierRight, "arrow_right", {},
                  kit::bind(&ui, [](Ui_Manager& u) { u.skinChangeButton(1); }), colors::kPrimary);
  // Closing the store is the scene's own affair: the panel goes, its open button comes back.
  engine::Ref<engine::GameObject> skinRef(skin);
  kit::iconButton(rt, skin, "btn_SkinClose", kSkinClose, "close", {},
                  [skinRef, preMenu = engine::Ref<engine::GameObject>(preMenu)] {
                    if (skinRef) skinRef->setActive(false);
                    if (preMenu)
                      if (engine::GameObject* open = preMenu->find("btn_SkinOpen")) open->setActive(true);
                  },
                  colors::kWarning);

  engine::GameObject* msg = &kit::image(rt, skin, "Msg", kSkinMsg, colors::kVeil, kit::kRounded)->gameObject();
  kit::label(rt, msg, "Text", kSkinMsg, "", 44)->color = colors::kWarning;
  msg->setActive(false);
  skin->setActive(false);
}

void skinManagerCall(void (SkinManager::*op)()) {
  SkinManager::call(op);
}

// The colour picker round the ball: the arrows step through the colours; a locked one shows its
// lock on the ball and the unlock offer with its price in Start's place.
// Under the effects, which must stay clear over it.
constexpr float kMenuTuneVolume = 0.35f;

// Loops the menus' tune while `screen` shows: its source starts with the screen and stops with it.
void addMenuTune(engine::GameObject* screen) {
  auto* tune = screen->addComponent<audio::AudioSource>(menuTuneClip());
  tune->loop = true;
  tune->setVolume(kMenuTuneVolume);
}

void buildColourPicker(engine::Runtime& rt, engine::GameObject* preMenu) {
  engine::GameObject* things = kit::group(rt, preMenu, "BallSkinThings", kBallSkinThings);
  kit::icon(rt, things, "lock", kBallLock, "lock")->gameObject().setActive(false);
  controls::Button* unlock =
      kit::button(rt, things, "btn_Unlock", kBallUnlock, [] { skinManagerCall(&SkinManager::OnBallUnlock); },
                  colors::kReward, kit::kPill);
  kit::label(rt, &unlock->gameObject(), "Text", kBallUnlockText, "Unlock", 60)->color = kit::inkOn(colors::kReward);
  unlock->gameObject().setActive(false);
  // On the unlock button, in its ink.
  controls::Text* price = kit::label(rt, things, "price", kBallPrice, "", 44);
  price->color = kit::inkOn(colors::kReward);
  price->gameObject().setActive(false);
  kit::iconButton(rt, things, "btn_ColorLeft", kColorLeft, "arrow_left", {}, [] {
    SkinManager::call(&SkinManager::colorChangeButton, -1);
  }, colors::kGlass, 0, kit::kPill);
  kit::iconButton(rt, things, "btn_ColorRight", kColorRight, "arrow_right", {}, [] {
    SkinManager::call(&SkinManager::colorChangeButton, 1);
  }, colors::kGlass, 0, kit::kPill);
}

}  // namespace

engine::GameObject* buildCanvasCamera(engine::Runtime& rt) {
  engine::GameObject* root = kit::screen(rt, "canvasCamera", kOrderCanvasCamera);
  kit::icon(rt, root, "coinsBack", kCoinsBack, kit::kPill, colors::kCounterBack);
  engine::GameObject* coins = &kit::image(rt, root, "coins", kCoins, colors::kPainted, "coin")->gameObject();
  kit::label(rt, coins, "coin", kCoinsText, "00", 56);
  kit::icon(rt, root, "gemsBack", kGemsBack, kit::kPill, colors::kCounterBack);
  engine::GameObject* gems = &kit::image(rt, root, "Gems", kGems, colors::kPainted, "gem")->gameObject();
  kit::label(rt, gems, "gems", kGemsText, "00", 56);
  // Up while the scene loads; Init takes it down. Opaque, so the rebuilt world never flickers.
  engine::GameObject* veil = &kit::image(rt, root, "loading", kVeil, colors::kVeil)->gameObject();
  kit::icon(rt, veil, "ball", {{540, 1020}, {160, 160}}, "ball", colors::kReward);
  kit::label(rt, veil, "Text", {{540, 860}, {600, 90}}, "Loading...", 56);
  // Up only while progress cannot be saved, over every screen and the veil; it names the cause.
  controls::Text* notice = kit::label(rt, root, "saveNotice", kSaveNotice, "", 40);
  notice->color = colors::kWarning;
  notice->gameObject().setActive(false);
  root->addComponent<SaveNotice>()->label = notice;
  return root;
}

engine::GameObject* buildPreMainMenu(engine::Runtime& rt, Ui_Manager& ui) {
  engine::GameObject* root = kit::screen(rt, "ui_preMainMenu", kOrderPreMainMenu);
  kit::label(rt, root, "title", kTitle, "SKYFLING", 140)->color = colors::kTitle;
  controls::Button* start = kit::iconButton(rt, root, "Start", kStart, "play", "Start",
                                            kit::bind(&ui, [](Ui_Manager& u) { u.PreManiMenu_off(); }), colors::kGo, 72,
                                            kit::kPill);
  motion::pulse(start->gameObject());
  buildColourPicker(rt, root);
  // Before the store, so the open store covers it.
  buildCatapultHint(rt, root);
  kit::iconButton(rt, root, "btn_SkinOpen", kSkinOpen, "ball", "Balls",
                  kit::bind(&ui, [](Ui_Manager& u) { u._SkinOpen(); }));
  controls::Button* sound = kit::iconButton(rt, root, "btn_Sound", kSoundToggle, "speaker", "Sound off", nullptr);
  auto* toggle = sound->gameObject().addComponent<SoundToggle>();
  toggle->label = sound->gameObject().find("Text")->getComponent<controls::Text>();
  toggle->icon = sound->gameObject().find("Icon")->getComponent<controls::Image>();
  toggle->onSprite = "speaker";
  toggle->offSprite = "speaker_off";
  sound->onClick.addListener(kit::bind(toggle, [](SoundToggle& t) { t.Toggle(); }));
  // Entries added to the menu later (the demo scene's) go here, under the board's and the
  // store's panels.
  kit::group(rt, root, kPreMenuExtras, kFullScreen);
  controls::Button* boardOpen =
      kit::iconButton(rt, root, "btn_Leaderboard", kBoardOpen, "trophy", "Leaderboard", {}, colors::kPrimary, 44);
  // After its button, so the open panel covers it.
  BoardScreen* board = buildBoardPanel(rt, root);
  boardOpen->onClick.addListener(kit::bind(board, [](BoardScreen& b) { b.Open(); }));
  buildStore(rt, root, ui);
  // The menus' tune, heard while a menu is up: each menu screen loops it while it shows.
  addMenuTune(root);
  return root;
}

engine::GameObject* buildCatapultHint(engine::Runtime& rt, engine::GameObject* parent) {
  engine::GameObject* hint = &kit::label(rt, parent, "catapultHint", kCatapultHint, "Tap the catapult to change its colours", 44)
                                  ->gameObject();
  hint->setActive(false);
  return hint;
}

engine::GameObject* buildMainMenu(engine::Runtime& rt, Ui_Manager& ui) {
  engine::GameObject* root = kit::screen(rt, "ui_MainMenu", kOrderMainMenu);

  engine::GameObject* bar = &kit::image(rt, root, "shootBar", kShootBar, colors::kBarBack, kit::kPill)->gameObject();
  controls::Image* filler = kit::image(rt, bar, "filler", kShootBar, colors::kShootFill, kit::kPill);
  filler->fillMethod = controls::FillMethod::Vertical;
  filler->setFillAmount(0);
  // The bar stands still until the first press; its sweep runs only while the button is held.
  filler->raycastTarget = false;
  filler->gameObject().addComponent<controls::Animation>()->setEnabled(false);
  // Half the bar, the least the first throws take; the refusal's words point at it, because
  // the bar sweeps back down and holding longer is not always what fills it.
  kit::image(rt, bar, "half", kShootBarHalf, colors::kPainted)->raycastTarget = false;
  kit::label(rt, root, "shootBarLabel", kShootBarLabel, "Power", 44);

  kit::label(rt, root, "wrongshoot", kWrongShoot, "Let go above the line\nfor a stronger throw!", 52)
      ->gameObject()
      .setActive(false);

  engine::GameObject* shoot = &kit::image(rt, root, "btn_Shoot", kShootButton, colors::kGo, kit::kPill)->gameObject();
  // A button with no click of its own, so the held throw shows as pressed like every button.
  shoot->addComponent<controls::Button>();
  kit::decorate(rt, shoot, kShootButton, "hand", "Hold to throw", 64);
  auto* handlers = shoot->addComponent<controls::PointerHandlers>();
  handlers->onPointerDown.addListener(kit::bind(&ui, [](Ui_Manager& u) { u.shootButton_down(); }));
  handlers->onPointerUp.addListener(kit::bind(&ui, [](Ui_Manager& u) { u.shootButton_up(); }));

  // The gem video pays 150 gems; the button shows only while a rewarded video is ready.
  ui.gemVideoAdButton = kit::iconButton(rt, root, "btn_GemVideo", kGemVideoButton, "video", "+150 gems", [] {
    _RewardedVideo::call(&_RewardedVideo::_ShowRewardedVideo, std::string(reward_names::gems));
  }, colors::kReward, 44);
  ui.gemVideoAdButton->gameObject().setActive(false);
  kit::iconButton(rt, root, "btn_SkinStore", kSkinStoreButton, "ball", "Colours",
                  kit::bind(&ui, [](Ui_Manager& u) { u.OnSkinStore(); }), colors::kPrimary, 48);
  addMenuTune(root);
  kit::label(rt, root, "best", kMenuBest, "", 52)->gameObject().setActive(false);
  // Shown by the main menu while the player's best run is kept to be watched.
  kit::iconButton(rt, root, "btn_WatchBest", kWatchBestButton, "play", "Watch your best", [] {
    if (RunWatch* watch = RunWatch::installed()) watch->watchBest();
  }, colors::kPrimary, 48)->gameObject().setActive(false);
  // Shown by the main menu while scores go to an online board.
  kit::iconButton(rt, root, "btn_WatchBoardsBest", kWatchBoardsBestButton, "play", "Watch the best run",
                  [] { LeaderBoard::watchBoardsBest(); }, colors::kPrimary, 40)
      ->gameObject().setActive(false);
  return root;
}

}  // namespace scene
