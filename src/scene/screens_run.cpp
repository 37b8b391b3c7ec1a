// The in-run HUD and the dialog layer (run-end screens, ball list).

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "game/ads/reward_names.h"
#include "game/ads/rewarded_video.h"
#include "game/ball/power_ups.h"
#include "game/state/run_control.h"
#include "game/ui/ui_manager.h"
#include "scene/ball_skins.h"
#include "scene/control_kit.h"
#include "scene/hint_gestures.h"
#include "scene/looks_settings.h"
#include "scene/screen_colors.h"
#include "scene/screen_motion.h"
#include "scene/screens.h"

namespace scene {
namespace {
using namespace layout;

// What a tutorial hint asks the player to do to go on.
enum class Gesture { Drag, SwipeDown, Tap };

struct Hint {
  std::string_view name;
  std::string_view text;
  Gesture gesture = Gesture::Tap;
};

// The four tutorial steps, each acknowledged by the gesture it asks for: the first two teach the
// game's two gestures (a drag steers, a swipe down dives onto a trampoline) and are answered by
// that gesture, the others by a tap.
constexpr std::array<Hint, 4> kTutorialHints{{
    {"DemoDrag", "Drag to steer the ball", Gesture::Drag},
    {"DemoDamageBar", "Swipe down to dive\nonto a trampoline\nbefore the bar fills up!", Gesture::SwipeDown},
    {"DemoHurdle", "Avoid the hurdles\nTap to go on", Gesture::Tap},
    {"DemoCoin", "Collect coins to buy new balls\nTap to go on", Gesture::Tap},
}};
// The first pickup of each power-up explains it once; a close control ends the pause.
constexpr std::array<Hint, 4> kPowerUpHints{{
    {powerUp(PowerUpKind::SpeedBoost).hint, "Speed boost: the ball shoots forward"},
    {powerUp(PowerUpKind::CoinDouble).hint, "Coin double: every coin counts twice"},
    {powerUp(PowerUpKind::Potion).hint, "Potion: nothing can hurt the ball"},
    {powerUp(PowerUpKind::MultiplyScore).hint, "Score multiplier: meters count more"},
}};

// How many colours the ball list offers: one per colour of the picker.
constexpr int kBallListCount = static_cast<int>(looks::playerColor.size());
// A colour of the ball list costs its index times this many coins, as the colour picker's do.
constexpr int kBallListPriceStep = 1000;

// The counter icons of the HUD, named by their power-up's tag, as the ball's pickups show them.
struct PowerUpIcon {
  std::string_view name;
  Place place;
  std::string_view sprite;
  std::string_view caption;
};
constexpr std::array<PowerUpIcon, 2> kPowerUpIcons{{
    {powerUp(PowerUpKind::CoinDouble).tag, kCoinDoubleIcon, "coin", "x2"},
    {powerUp(PowerUpKind::MultiplyScore).tag, kMultiplyScoreIcon, "star", "x1.5"},
}};

void buildHints(engine::Runtime& rt, engine::GameObject* hud, Ui_Manager& ui) {
  auto acknowledgeHint = [&run = ui.run()] { run.control().DemoSwipeCheck(); };
  engine::GameObject* all = kit::group(rt, hud, "AllDemos", kFullScreen);
  for (const Hint& hint : kTutorialHints) {
    engine::GameObject* o = &kit::image(rt, all, hint.name, kVeil, colors::kHint)->gameObject();
    if (hint.gesture == Gesture::Drag)
      bindDragGesture(*o, acknowledgeHint);
    else if (hint.gesture == Gesture::SwipeDown)
      bindSwipeDownGesture(*o, acknowledgeHint);
    else
      bindTapGesture(*o, acknowledgeHint);
    kit::label(rt, o, "Text", kHintText, hint.text, 60);
    // The gesture drawn under the words: a finger, swept sideways for the drag, down for the dive.
    motion::bob(kit::icon(rt, o, "hand", kHintHand, "hand")->gameObject());
    if (hint.gesture == Gesture::Drag)
      for (auto [name, side] : {std::pair{"arrow_left", -1.0f}, std::pair{"arrow_right", 1.0f}})
        kit::icon(rt, o, name, {kHintHand.centre + engine::Vec2{side * kHintArrowGap, 0}, kHintArrowSize}, name);
    if (hint.gesture == Gesture::SwipeDown)
      kit::icon(rt, o, "arrow_down", {kHintHand.centre + engine::Vec2{0, -kHintArrowGap}, kHintArrowSize}, "arrow_down");
    o->setActive(false);
  }
  for (const Hint& hint : kPowerUpHints) {
    engine::GameObject* o = &kit::image(rt, all, hint.name, kVeil, colors::kHint)->gameObject();
    kit::label(rt, o, "Text", kHintText, hint.text, 60);
    kit::iconButton(rt, o, "btn_Close", kHintClose, "check", "Got it",
                    kit::bind(&ui, [](Ui_Manager& u) { u.AllDemoDisable(); }), colors::kGo, 56, kit::kPill);
    o->setActive(false);
  }
}

// A button that asks for the rewarded video paying `reward`.
std::function<void()> rewardedVideo(std::string_view reward) {
  return [name = std::string(reward)] {
    _RewardedVideo::call(&_RewardedVideo::_ShowRewardedVideo, name);
  };
}

engine::Vec2 ballCentre(int index) {
  int column = index % kBallColumns;
  int row = index / kBallColumns;
  return kBallsFirst.centre + engine::Vec2{kBallStep.x * column, kBallStep.y * row};
}

// One colour of the ball list, "ball" + index, shown as a ball of that colour, with "unlock",
// "lock", "price", "select" and "selected". Colour 0 is free and owned from the start. "unlock"
// and "select" share a place: a colour is either still to buy or owned.
void ballListEntry(engine::Runtime& rt, engine::GameObject* list, Ui_Manager& ui, int index) {
  engine::Vec2 c = ballCentre(index);
  int price = index * kBallListPriceStep;
  engine::Color colour = looks::playerColor[static_cast<std::size_t>(index) % looks::playerColor.size()];
  controls::Button* ball = kit::button(rt, list, "ball" + std::to_string(index), {c, kBallsFirst.size},
                                       kit::bind(&ui, [index](Ui_Manager& u) { u.OnBallNumber(index); }), colour,
                                       "ball");
  engine::GameObject* o = &ball->gameObject();
  Place action{c + kBallButtonOffset, kBallButtonSize};
  kit::textButton(rt, o, "unlock", action, "Unlock", kit::bind(&ui, [index, price](Ui_Manager& u) {
                    u.OnBallNumber(index);
                    u.OnBallUnlock(price);
                  }),
                  colors::kReward, 40, kit::kPill);
  kit::icon(rt, o, "lock", {c, kBallLockSize}, "lock");
  kit::label(rt, o, "price", {c + kBallPriceOffset, kBallPriceSize}, std::to_string(price) + "$", 36);
  kit::textButton(rt, o, "select", action, "Select", kit::bind(&ui, [index](Ui_Manager& u) {
                    u.OnBallNumber(index);
                    u.OnBallSelect();
                  }),
                  colors::kPrimary, 40, kit::kPill)
      ->gameObject()
      .setActive(false);
  kit::icon(rt, o, "selected", {c, kBallSelectedSize}, "ring", colors::kSelected)->gameObject().setActive(false);
}

}  // namespace

engine::GameObject* buildGameplay(engine::Runtime& rt, Ui_Manager& ui) {
  engine::GameObject* root = kit::screen(rt, "ui_Gameplay", kOrderGameplay);
  kit::label(rt, root, "Points_text", kPointsText, "0", 110)->alignment = controls::TextAlignment::Right;
  kit::label(rt, root, "AnimatedPoint", kAnimatedPoint, "", 56);
  kit::label(rt, root, "meters", kMeters, "m", 64)->alignment = controls::TextAlignment::Left;

  engine::GameObject* bar =
      &kit::image(rt, root, "trampolineBar", kTrampolineBar, colors::kBarBack, kit::kPill)->gameObject();
  controls::Image* filler = kit::image(rt, bar, "filler", kTrampolineBar, colors::kDamageFill, kit::kPill);
  filler->fillMethod = controls::FillMethod::Horizontal;
  filler->setFillAmount(0);
  // The HUD lies over the steering area: its decoration must let touches through.
  bar->getComponent<controls::Image>()->raycastTarget = false;
  filler->raycastTarget = false;

  kit::label(rt, root, "bonusText", kBonusText, "", 64)->gameObject().setActive(false);
  engine::GameObject* bonusTime =
      &kit::icon(rt, root, "bonusTime", kBonusTime, kit::kPill, colors::kBarBack)->gameObject();
  kit::label(rt, bonusTime, "bonusTime", kBonusTime, "0s", 56);
  bonusTime->setActive(false);

  kit::iconButton(rt, root, "btn_Restart", kRestartButton, "restart", {},
                  kit::bind(&ui, [](Ui_Manager& u) { u.OnRestart(true); }), colors::kGlass, 0, kit::kPill)
      ->gameObject()
      .setActive(false);
  buildHints(rt, root, ui);

  // The running power-ups: the picture of what was picked up and what it does to the count.
  for (PowerUpIcon p : kPowerUpIcons) {
    controls::Image* icon = kit::icon(rt, root, p.name, p.place, p.sprite);
    kit::label(rt, &icon->gameObject(), "Text", {p.place.centre + kPowerUpLabelOffset, kPowerUpLabelSize}, p.caption,
               56);
    icon->gameObject().setActive(false);
  }
  return root;
}

engine::GameObject* buildDialog(engine::Runtime& rt, Ui_Manager& ui) {
  engine::GameObject* root = kit::screen(rt, "ui_diaLOg", kOrderDialog);

  engine::GameObject* failed =
      &kit::image(rt, root, "levelFailed", kLevelFailed, colors::kPanel, kit::kRounded)->gameObject();
  kit::label(rt, failed, "Points_text2", kFailedPoints, "0", 150)->color = colors::kCoin;
  kit::label(rt, failed, "unit", kFailedUnit, "meters", 52);
  kit::label(rt, failed, "newrecord", kNewRecord, "New record!", 64)->gameObject().setActive(false);
  kit::label(rt, failed, "best", kFailedBest, "", 52)->gameObject().setActive(false);
  // The two offers ask for their rewarded videos; both stay hidden until the failed screen
  // finds a video ready.
  kit::iconButton(rt, failed, "btn_FreeCoin", kFreeCoin, "video", "Free coins", rewardedVideo(reward_names::doublecoins),
                  colors::kReward, 56)
      ->gameObject()
      .setActive(false);
  kit::iconButton(rt, failed, "btn_Revive", kRevive, "video", "Revive", rewardedVideo(reward_names::revive),
                  colors::kReward, 56)
      ->gameObject()
      .setActive(false);
  kit::iconButton(rt, failed, "btn_Retry", kRetry, "restart", "Retry",
                  kit::bind(&ui, [](Ui_Manager& u) { u.OnRestart(true); }), colors::kGo, 56);
  kit::iconButton(rt, failed, "btn_Home", kHome, "home", "Home", kit::bind(&ui, [](Ui_Manager& u) { u.OnRestart(false); }),
                  colors::kPrimary, 56);
  failed->setActive(false);

  engine::GameObject* complete =
      &kit::image(rt, root, "levelComplete", kLevelComplete, colors::kPanel, kit::kRounded)->gameObject();
  kit::label(rt, complete, "Text", {{540, 1150}, {800, 160}}, "Well done!", 96);
  kit::iconButton(rt, complete, "btn_Continue", kContinue, "play", "Continue",
                  kit::bind(&ui, [](Ui_Manager& u) { u.OnRestart(true); }), colors::kGo, 56);
  complete->setActive(false);

  engine::GameObject* store = &kit::image(rt, root, "SkinStore", kSkinStore, colors::kPanel, kit::kRounded)->gameObject();
  kit::label(rt, store, "title", kSkinStoreTitle, "Ball colours", 72);
  engine::GameObject* list = kit::group(rt, store, "Balls", kSkinStore);
  for (int i = 0; i < kBallListCount; ++i) ballListEntry(rt, list, ui, i);
  kit::iconButton(rt, store, "btn_Back", kStoreBack, "arrow_left", "Back",
                  kit::bind(&ui, [](Ui_Manager& u) { u.OnSkinStorBack(); }));
  engine::GameObject* msg = kit::group(rt, store, "Msg", kSkinStoreMsg);
  kit::label(rt, msg, "Text", kSkinStoreMsg, "", 40)->color = colors::kWarning;
  msg->setActive(false);
  // Shown while a skin other than the starter is worn: the colours are the starter's.
  std::string note = "These colours are for the " + std::string(ballSkins.front().name) + " ball";
  kit::label(rt, store, "note", kSkinStoreNote, note, 44)->gameObject().setActive(false);
  store->setActive(false);

  root->setActive(false);
  return root;
}

}  // namespace scene
