// The in-run HUD and the dialog layer (run-end screens, ball list).

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "game/ads/reward_names.h"
#include "game/ads/rewarded_video.h"
#include "game/core/game_controller.h"
#include "game/ui/ui_manager.h"
#include "scene/control_kit.h"
#include "scene/hint_gestures.h"
#include "scene/screen_colors.h"
#include "scene/screens.h"

namespace scene {
namespace {
using namespace layout;

// What a tutorial hint asks the player to do to go on.
enum class Gesture { Drag, Tap };

struct Hint {
  std::string_view name;
  std::string_view text;
  Gesture gesture = Gesture::Tap;
};

// The four tutorial steps, each acknowledged by the gesture it asks for: the steering hint by
// a drag across the screen (the steering it teaches), the others by a tap.
constexpr std::array<Hint, 4> kTutorialHints{{
    {"DemoDrag", "Drag to steer the ball", Gesture::Drag},
    {"DemoDamageBar", "Bounce on trampolines before the bar fills up!\nTap to go on", Gesture::Tap},
    {"DemoHurdle", "Avoid the hurdles\nTap to go on", Gesture::Tap},
    {"DemoCoin", "Collect coins to buy new balls\nTap to go on", Gesture::Tap},
}};
// The first pickup of each power-up explains it once; a close control ends the pause.
constexpr std::array<Hint, 4> kPowerUpHints{{
    {"DemoSpeedBoost", "Speed boost: the ball shoots forward"},
    {"DemoCoinDouble", "Coin double: every coin counts twice"},
    {"DemoPotion", "Potion: nothing can hurt the ball"},
    {"DemoMultiplyScore", "Score multiplier: meters count more"},
}};

// How many colours the ball list offers (the skin manager's colour list has as many).
constexpr int kBallListCount = 6;
// A colour of the ball list costs its index times this many coins, as the colour picker's do.
constexpr int kBallListPriceStep = 1000;

void acknowledgeHint() {
  if (GameController::instance) GameController::instance->DemoSwipeCheck();
}

void buildHints(engine::Runtime& rt, engine::GameObject* hud, Ui_Manager& ui) {
  engine::GameObject* all = kit::group(rt, hud, "AllDemos", kFullScreen);
  for (const Hint& hint : kTutorialHints) {
    engine::GameObject* o = &kit::image(rt, all, hint.name, kFullScreen, colors::kHint)->gameObject();
    if (hint.gesture == Gesture::Drag)
      bindDragGesture(*o, acknowledgeHint);
    else
      bindTapGesture(*o, acknowledgeHint);
    kit::label(rt, o, "Text", {{540, 1100}, {900, 200}}, hint.text, 60);
    o->setActive(false);
  }
  for (const Hint& hint : kPowerUpHints) {
    engine::GameObject* o = &kit::image(rt, all, hint.name, kFullScreen, colors::kHint)->gameObject();
    kit::label(rt, o, "Text", {{540, 1100}, {900, 200}}, hint.text, 60);
    kit::button(rt, o, "btn_Close", kHintClose, kit::bind(&ui, [](Ui_Manager& u) { u.AllDemoDisable(); }), colors::kGo);
    o->setActive(false);
  }
}

// A button that asks for the rewarded video paying `reward`.
std::function<void()> rewardedVideo(std::string_view reward) {
  return [name = std::string(reward)] {
    if (_RewardedVideo::instance) _RewardedVideo::instance->_ShowRewardedVideo(name);
  };
}

engine::Vec2 ballCentre(int index) {
  int column = index % kBallColumns;
  int row = index / kBallColumns;
  return kBallsFirst.centre + engine::Vec2{kBallStep.x * column, kBallStep.y * row};
}

// One colour of the ball list, "ball" + index, with "unlock", "lock", "price", "select" and
// "selected". Colour 0 is free and owned from the start.
void ballListEntry(engine::Runtime& rt, engine::GameObject* list, Ui_Manager& ui, int index) {
  engine::Vec2 c = ballCentre(index);
  int price = index * kBallListPriceStep;
  controls::Button* ball = kit::button(rt, list, "ball" + std::to_string(index), {c, kBallsFirst.size},
                                       kit::bind(&ui, [index](Ui_Manager& u) { u.OnBallNumber(index); }),
                                       colors::kPanel);
  engine::GameObject* o = &ball->gameObject();
  kit::button(rt, o, "unlock", {c + kBallUnlockOffset, kBallUnlockSize}, kit::bind(&ui, [index, price](Ui_Manager& u) {
                u.OnBallNumber(index);
                u.OnBallUnlock(price);
              }),
              colors::kReward);
  kit::image(rt, o, "lock", {c, kBallLockSize}, colors::kLock, "lock")->raycastTarget = false;
  kit::label(rt, o, "price", {c + kBallPriceOffset, kBallPriceSize}, std::to_string(price) + "$", 34);
  kit::button(rt, o, "select", {c + kBallSelectOffset, kBallSelectSize}, kit::bind(&ui, [index](Ui_Manager& u) {
                u.OnBallNumber(index);
                u.OnBallSelect();
              }))
      ->gameObject()
      .setActive(false);
  auto* selected = kit::image(rt, o, "selected", {c, kBallsFirst.size}, colors::kSelected, "selected");
  selected->raycastTarget = false;
  selected->gameObject().setActive(false);
}

}  // namespace

engine::GameObject* buildGameplay(engine::Runtime& rt, Ui_Manager& ui) {
  engine::GameObject* root = kit::screen(rt, "ui_Gameplay", kOrderGameplay);
  kit::label(rt, root, "Points_text", kPointsText, "0", 96);
  kit::label(rt, root, "AnimatedPoint", kAnimatedPoint, "", 56);
  kit::label(rt, root, "meters", kMeters, "m", 56);

  engine::GameObject* bar = &kit::image(rt, root, "trampolineBar", kTrampolineBar, colors::kBarBack)->gameObject();
  controls::Image* filler = kit::image(rt, bar, "filler", kTrampolineBar, colors::kDamageFill);
  filler->fillMethod = controls::FillMethod::Horizontal;
  filler->setFillAmount(0);
  // The HUD lies over the steering area: its decoration must let touches through.
  bar->getComponent<controls::Image>()->raycastTarget = false;
  filler->raycastTarget = false;

  kit::label(rt, root, "bonusText", kBonusText, "", 64)->gameObject().setActive(false);
  engine::GameObject* bonusTime = &kit::image(rt, root, "bonusTime", kBonusTime, colors::kBarBack)->gameObject();
  bonusTime->getComponent<controls::Image>()->raycastTarget = false;
  kit::label(rt, bonusTime, "bonusTime", kBonusTime, "0s", 56);
  bonusTime->setActive(false);

  kit::button(rt, root, "btn_Restart", kRestartButton, kit::bind(&ui, [](Ui_Manager& u) { u.OnRestart(true); }),
              colors::kPrimary)
      ->gameObject()
      .setActive(false);
  buildHints(rt, root, ui);

  for (auto [name, place] : {std::pair{"coinDouble", kCoinDoubleIcon}, std::pair{"multiplyScore", kMultiplyScoreIcon}}) {
    controls::Image* icon = kit::image(rt, root, name, place, colors::kReward, name);
    icon->raycastTarget = false;
    icon->gameObject().setActive(false);
  }
  return root;
}

engine::GameObject* buildDialog(engine::Runtime& rt, Ui_Manager& ui) {
  engine::GameObject* root = kit::screen(rt, "ui_diaLOg", kOrderDialog);

  engine::GameObject* failed = &kit::image(rt, root, "levelFailed", kLevelFailed, colors::kPanel)->gameObject();
  kit::label(rt, failed, "Points_text2", kFailedPoints, "0", 120);
  kit::label(rt, failed, "newrecord", kNewRecord, "New record!", 60)->gameObject().setActive(false);
  // The two offers ask for their rewarded videos; both stay hidden until the failed screen
  // finds a video ready.
  engine::GameObject* freeCoin =
      &kit::button(rt, failed, "btn_FreeCoin", kFreeCoin, rewardedVideo(reward_names::doublecoins), colors::kReward)
           ->gameObject();
  kit::label(rt, freeCoin, "Text", kFreeCoin, "Free coins", 56);
  freeCoin->setActive(false);
  engine::GameObject* revive =
      &kit::button(rt, failed, "btn_Revive", kRevive, rewardedVideo(reward_names::revive), colors::kReward)
           ->gameObject();
  kit::label(rt, revive, "Text", kRevive, "Revive", 56);
  revive->setActive(false);
  kit::button(rt, failed, "btn_Retry", kRetry, kit::bind(&ui, [](Ui_Manager& u) { u.OnRestart(true); }), colors::kGo);
  kit::button(rt, failed, "btn_Home", kHome, kit::bind(&ui, [](Ui_Manager& u) { u.OnRestart(false); }));
  failed->setActive(false);

  engine::GameObject* complete = &kit::image(rt, root, "levelComplete", kLevelComplete, colors::kPanel)->gameObject();
  kit::label(rt, complete, "Text", {{540, 1150}, {800, 160}}, "Well done!", 96);
  kit::button(rt, complete, "btn_Continue", kContinue, kit::bind(&ui, [](Ui_Manager& u) { u.OnRestart(true); }),
              colors::kGo);
  complete->setActive(false);

  engine::GameObject* store = &kit::image(rt, root, "SkinStore", kSkinStore, colors::kPanel)->gameObject();
  engine::GameObject* list = kit::group(rt, store, "Balls", kSkinStore);
  for (int i = 0; i < kBallListCount; ++i) ballListEntry(rt, list, ui, i);
  kit::button(rt, store, "btn_Back", kStoreBack, kit::bind(&ui, [](Ui_Manager& u) { u.OnSkinStorBack(); }));
  store->setActive(false);

  root->setActive(false);
  return root;
}

}  // namespace scene
