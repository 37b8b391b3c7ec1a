#include "scene/calendar_ui.h"

#include <array>
#include <string>

#include "game/progress/daily_reward_listeners.h"
#include "game/progress/reward_calendar.h"
#include "game/progress/reward_calendar_window.h"
#include "game/progress/reward_day_view.h"
#include "game/progress/reward_grid.h"
#include "game/progress/reward_scroll_area.h"
#include "scene/control_kit.h"
#include "scene/screen_colors.h"
#include "scene/screen_motion.h"

namespace scene {
namespace {

using layout::Place;

// ---- the reward list: a week that grows, so coming back every day pays more each day ----
constexpr std::array<int, 7> kDailyCoins{50, 75, 100, 150, 200, 300, 500};
constexpr const char* kRewardUnit = "coins";
constexpr const char* kRewardSprite = "coin";

// ---- behaviour settings ----
constexpr bool kKeepOpen = true;  // the calendar greets every cold start, claimable or not
constexpr bool kShowTestPanel = false;  // the clock buttons are for development builds only
constexpr bool kShowRewardName = true;  // "50 coins" reads better than a bare number

// ---- colours ----
constexpr engine::Color kDayClaimed{0.98f, 0.75f, 0.15f, 1};  // claimed and claimable days glow gold
constexpr engine::Color kDayPicture{0.62f, 0.66f, 0.76f, 1};  // also the days still to come
constexpr engine::Color kDayCard{0.16f, 0.19f, 0.30f, 1};

// ---- layout: drawn above the dialogs, below the loading veil and the counters ----
constexpr int kOrderCalendar = 9;
constexpr Place kWindow{{540, 1000}, {980, 1340}};  // over the whole pre-menu, Start included
constexpr Place kTitle{{540, 1580}, {700, 110}};  // clear of the close control
constexpr Place kCloseWindow{{960, 1600}, {100, 100}};
constexpr Place kScroll{{540, 1180}, {920, 620}};
constexpr engine::Vec2 kFirstCell{225, 1355};  // four days in the first row, three below
constexpr engine::Vec2 kCellStep{210, 290};
constexpr int kColumns = 4;
constexpr engine::Vec2 kDaySize{190, 270};
constexpr Place kTimeDue{{540, 800}, {920, 100}};
constexpr Place kClaim{{540, 640}, {520, 150}};  // the claim and the close button share the spot
constexpr Place kReward = kWindow;  // covers the whole window, so nothing of the list shows through
constexpr Place kRewardImage{{540, 1110}, {240, 240}};
constexpr Place kRewardText{{540, 920}, {760, 100}};
constexpr Place kCloseReward{{540, 770}, {360, 130}};
constexpr Place kDebug{{540, 430}, {980, 130}};
constexpr std::array<Place, 4> kDebugButtons{{{{180, 430}, {220, 110}},
                                             {{420, 430}, {220, 110}},
                                             {{660, 430}, {220, 110}},
                                             {{900, 430}, {220, 110}}}};

// The template name of one day entry.
constexpr const char* kDayTemplate = "DailyRewardDay";

// The window's buttons answer through the calendar window, which binds them itself.
controls::Button* textButton(engine::Runtime& rt, engine::GameObject* parent, const char* name, const Place& place,
                             const char* caption, engine::Color color) {
  return kit::textButton(rt, parent, name, place, caption, {}, color, 52, kit::kPill);
}

// One day: a card, the day number, the picture and the amount. Laid out around the origin; the
// grid moves it to its cell.
engine::GameObject* buildDayEntry(engine::Runtime& rt) {
  engine::GameObject* root = rt.createObject(kDayTemplate);
  root->addComponent<controls::Rect>(engine::Vec2{0, 0}, kDaySize);
  auto* view = root->addComponent<RewardDayView>();
  view->showRewardName = kShowRewardName;
  view->colorClaim = kDayClaimed;
  view->imageRewardBackground = kit::image(rt, root, "Background", {{0, 0}, kDaySize}, kDayCard, kit::kRounded);
  // Dark words: white ones hardly showed on the light cards, gold or grey.
  view->textDay = kit::label(rt, root, "TextDay", {{0, 100}, {180, 50}}, "Day", 40);
  view->textDay->color = colors::kInk;
  view->imageReward = kit::image(rt, root, "ImageReward", {{0, 10}, {120, 120}}, kDayPicture, kRewardSprite);
  view->imageReward->raycastTarget = false;
  view->textReward = kit::label(rt, root, "TextReward", {{0, -90}, {180, 50}}, "", 32);
  view->textReward->color = colors::kInk;
  return root;
}

void buildRewardPanel(engine::Runtime& rt, engine::GameObject* canvas, RewardCalendarWindow& window) {
  engine::GameObject* panel = &kit::image(rt, canvas, "PanelReward", kReward, colors::kPanelSolid, kit::kRounded)->gameObject();
  window.panelReward = panel;
  window.imageReward = kit::image(rt, panel, "ImageReward", kRewardImage, colors::kPainted, kRewardSprite);
  window.textReward = kit::label(rt, panel, "TextReward", kRewardText, "", 56);
  window.buttonCloseReward = textButton(rt, panel, "ButtonCloseReward", kCloseReward, "OK", colors::kGo);
  motion::popIn(*panel);
  panel->setActive(false);
}

void buildTestPanel(engine::Runtime& rt, engine::GameObject* canvas, RewardCalendarWindow& window) {
  engine::GameObject* panel = kit::group(rt, canvas, "PanelDebug", kDebug);
  window.panelDebug = panel;
  window.buttonAdvanceDay = textButton(rt, panel, "ButtonAdvanceDay", kDebugButtons[0], "+1 day", colors::kPrimary);
  window.buttonAdvanceHour = textButton(rt, panel, "ButtonAdvanceHour", kDebugButtons[1], "+1 h", colors::kPrimary);
  window.buttonReset = textButton(rt, panel, "ButtonReset", kDebugButtons[2], "Reset", colors::kWarning);
  window.buttonReloadScene = textButton(rt, panel, "ButtonReloadScene", kDebugButtons[3], "Reload", colors::kPrimary);
}

void buildWindow(engine::Runtime& rt) {
  engine::GameObject* root = rt.createObject("DailyRewards");
  auto* calendar = root->addComponent<RewardCalendar>();
  calendar->keepOpen = kKeepOpen;
  for (int coins : kDailyCoins) calendar->rewards.push_back({kRewardUnit, coins, kRewardSprite});
  auto* window = root->addComponent<RewardCalendarWindow>();
  window->dayTemplate = {kDayTemplate};
  window->isDebug = kShowTestPanel;

  engine::GameObject* canvas = kit::screen(rt, "Canvas", kOrderCalendar);
  canvas->setParent(root, false);
  window->canvas = canvas;
  // The veil keeps touches off the world while the window is up.
  kit::image(rt, canvas, "Veil", layout::kVeil, colors::kHint);
  kit::image(rt, canvas, "Window", kWindow, colors::kPanel, kit::kRounded);
  kit::label(rt, canvas, "Title", kTitle, "Daily Reward", 72);
  window->buttonCloseWindow =
      kit::iconButton(rt, canvas, "ButtonCloseWindow", kCloseWindow, "close", {}, {}, colors::kWarning, 0, kit::kPill);
  engine::GameObject* scroll = kit::group(rt, canvas, "Scroll", kScroll);
  window->scrollRect = scroll->addComponent<RewardScrollArea>();
  engine::GameObject* gridObject = kit::group(rt, scroll, "Grid", kScroll);
  auto* grid = gridObject->addComponent<RewardGrid>();
  grid->firstCell = kFirstCell;
  grid->cellStep = kCellStep;
  grid->columns = kColumns;
  window->dayGrid = grid;
  window->textTimeDue = kit::label(rt, canvas, "TextTimeDue", kTimeDue, "", 44);
  window->buttonClaim = textButton(rt, canvas, "ButtonClaim", kClaim, "Claim", colors::kGo);
  window->buttonClose = textButton(rt, canvas, "ButtonClose", kClaim, "Close", colors::kPrimary);
  buildRewardPanel(rt, canvas, *window);
  buildTestPanel(rt, canvas, *window);
}

}  // namespace

void buildCalendar(engine::Runtime& rt) {
  if (!rt.hasTemplate(kDayTemplate)) rt.registerTemplate(kDayTemplate, buildDayEntry);
  if (!RewardCalendar::instance) buildWindow(rt);
  // The listener lives with its scene; the calendar it listens to may be an older one.
  rt.createObject("DailyRewardListener")->addComponent<PlayerDailyReward>();
}

}  // namespace scene
