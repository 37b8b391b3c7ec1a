/*
 * Draws the calendar's state and turns button presses into calendar calls. Awake finds the
 * calendar and builds the day entries, OnEnable subscribes to its events, and the calendar's
 * initialisation event then draws and opens the window. UpdateUI is the single place that
 * recomputes the claim state and redraws from it. While readyToClaim is false, each Update checks
 * the countdown, which calls UpdateUI once the time is up.
 */
#include "game/progress/reward_calendar_window.h"

#include <algorithm>

#include "game/progress/reward_calendar.h"
#include "game/progress/reward_day_view.h"
#include "game/progress/reward_grid.h"
#include "game/progress/reward_scroll_area.h"
#include "platform/controls/button.h"
#include "platform/controls/image.h"
#include "platform/controls/text.h"
#include "platform/runtime/object.h"

namespace {
// An unset reference is skipped, so the scene may leave out parts of the window.
void show(const engine::Ref<engine::GameObject>& object, bool value) {
  if (object) object->setActive(value);
}
void show(const engine::Ref<controls::Button>& button, bool value) {
  if (button) button->gameObject().setActive(value);
}
void onClick(const engine::Ref<controls::Button>& button, controls::Action::Listener action) {
  if (button) button->onClick.addListener(std::move(action));
}
}  // namespace

void RewardCalendarWindow::Awake() {
  show(canvas, false);
  // Must be set before OnEnable, which subscribes to nothing without a calendar.
  dailyRewards = gameObject().getComponent<RewardCalendar>();
  BuildDays();
  if (panelDebug) panelDebug->setActive(isDebug);
  show(buttonClose, false);
  WireButtons();
}

void RewardCalendarWindow::BuildDays() {
  if (!dailyRewards || dayTemplate.empty()) return;
  engine::GameObject* grid = dayGrid ? &dayGrid->gameObject() : &gameObject();
  for (std::int32_t day = 1; day <= static_cast<std::int32_t>(dailyRewards->rewards.size()); ++day) {
    engine::GameObject* entry = runtime().instantiate(dayTemplate, {}, {}, grid);
    // An entry that cannot be made, or has no RewardDayView, is left out of dailyRewardsUI, so
    // code that needs the day reads view->day and not the list position.
    if (!entry) continue;
    entry->transform().setLocalScale(engine::Vec3::one());
    auto* view = entry->getComponent<RewardDayView>();
    if (!view) continue;
    view->day = day;
    view->reward = dailyRewards->GetReward(day);
    // Day and reward must be set first, since Initialize writes its texts and picture from them.
    view->Initialize();
    dailyRewardsUI.emplace_back(view);
  }
  if (dayGrid) dayGrid->arrange();
}

void RewardCalendarWindow::WireButtons() {
  onClick(buttonClaim, [this] {
    // A successful claim raises onClaimPrize inside this call, so the reward panel is already open
    // when UpdateUI redraws the days behind it.
    if (dailyRewards) dailyRewards->ClaimPrize();
    readyToClaim = false;
    UpdateUI();
  });
  onClick(buttonCloseReward, [this] {
    show(panelReward, false);
    show(canvas, dailyRewards && dailyRewards->keepOpen);
  });
  onClick(buttonClose, [this] { show(canvas, false); });
  onClick(buttonCloseWindow, [this] { show(canvas, false); });
  onClick(buttonAdvanceDay, [this] {
    // Moves only the calendar's offset, not the device clock. Right after claiming day 2 of 7, one
    // press offers day 3; a second press without a claim makes the gap two days and offers day 1
    // again.
    if (dailyRewards) dailyRewards->debugTime = dailyRewards->debugTime + services::TimeSpan::fromHours(24);
    UpdateUI();
  });
  onClick(buttonAdvanceHour, [this] {
    if (dailyRewards) dailyRewards->debugTime = dailyRewards->debugTime + services::TimeSpan::fromHours(1);
    UpdateUI();
  });
  onClick(buttonReset, [this] {
    if (dailyRewards) {
      dailyRewards->Reset();
      dailyRewards->debugTime = {};
      // CheckRewards leaves lastRewardTime alone when no claim is saved, so the old time would
      // keep the countdown running. The minimum value makes the time left negative, and the next
      // Update redraws with day 1 claimable.
      dailyRewards->lastRewardTime = services::DateTime::minValue();
    }
    readyToClaim = false;
  });
  onClick(buttonReloadScene, [this] { runtime().loadScene(runtime().activeScene()); });
}

void RewardCalendarWindow::OnEnable() {
  if (!dailyRewards) return;
  claimSubscription_ = dailyRewards->onClaimPrize.add([this](std::int32_t day) { OnClaimPrize(day); });
  initializeSubscription_ =
      dailyRewards->onInitialize.add([this](bool error, const std::string& message) { OnInitialize(error, message); });
}

void RewardCalendarWindow::OnDisable() {
  if (!dailyRewards) return;
  // The handlers capture this window, so they are removed while it is disabled; OnEnable adds them
  // again under new ids.
  dailyRewards->onClaimPrize.remove(claimSubscription_);
  dailyRewards->onInitialize.remove(initializeSubscription_);
  claimSubscription_ = initializeSubscription_ = 0;
}

void RewardCalendarWindow::Update() {
  if (!dailyRewards) return;
  dailyRewards->TickTime();
  CheckTimeDifference();
}

void RewardCalendarWindow::OnInitialize(bool error, const std::string& /*errorMessage*/) {
  if (error || !dailyRewards) return;
  // Runs before the canvas is shown because it refreshes availableReward, which the next line
  // reads.
  UpdateUI();
  show(canvas, dailyRewards->keepOpen || dailyRewards->availableReward >= 1);
  SnapToReward();
  CheckTimeDifference();
}

void RewardCalendarWindow::OnClaimPrize(std::int32_t day) {
  show(panelReward, true);
  Reward reward = dailyRewards ? dailyRewards->GetReward(day) : Reward{};
  if (imageReward) imageReward->sprite = reward.sprite;
  if (!textReward) return;
  if (reward.reward >= 1) textReward->text = "You got " + std::to_string(reward.reward) + " " + reward.unit + "!";
  else textReward->text = "You got " + reward.unit + "!";
}

void RewardCalendarWindow::UpdateUI() {
  if (!dailyRewards) return;
  dailyRewards->CheckRewards();
  bool isRewardAvailable = false;
  for (const auto& view : dailyRewardsUI) {
    if (!view) continue;
    // With lastReward 2 and availableReward 3, days 1 and 2 are claimed, day 3 is available and
    // later days are not. When availableReward is 0 no entry matches, as days start at 1.
    if (view->day == dailyRewards->availableReward) {
      view->state = RewardDayState::UNCLAIMED_AVAILABLE;
      isRewardAvailable = true;
    } else if (view->day <= dailyRewards->lastReward) {
      view->state = RewardDayState::CLAIMED;
    } else {
      view->state = RewardDayState::UNCLAIMED_UNAVAILABLE;
    }
    view->Refresh();
  }
  show(buttonClaim, isRewardAvailable);
  show(buttonClose, !isRewardAvailable);
  if (isRewardAvailable) {
    SnapToReward();
    if (textTimeDue) textTimeDue->text = "You can claim your reward!";
  }
  readyToClaim = isRewardAvailable;
}

void RewardCalendarWindow::SnapToReward() {
  if (dayGrid) dayGrid->arrange();
  if (dailyRewardsUI.empty() || !dailyRewards || !scrollRect) return;
  std::int32_t last = static_cast<std::int32_t>(dailyRewardsUI.size()) - 1;
  // The count of claimed days serves as a zero-based index, so it picks the entry after the last
  // claimed one. With seven entries, lastReward 2 picks index 2, and at sibling index 2 the
  // position is 2/7, about 0.29; lastReward 7 is held at index 6.
  std::int32_t index = dailyRewards->lastReward < 0 ? 0 : std::min(dailyRewards->lastReward, last);
  const auto& view = dailyRewardsUI[static_cast<std::size_t>(index)];
  if (!view) return;
  scrollRect->verticalNormalizedPosition =
      static_cast<float>(view->gameObject().siblingIndex()) / static_cast<float>(dailyRewardsUI.size());
}

void RewardCalendarWindow::CheckTimeDifference() {
  if (readyToClaim || !dailyRewards) return;
  services::TimeSpan difference = dailyRewards->GetTimeDifference();
  // With 23 h 30 min gone the text shows 00:30:00; at zero or below the days are redrawn instead.
  if (difference.totalSeconds() <= 0) {
    readyToClaim = true;
    UpdateUI();
    SnapToReward();
    return;
  }
  if (textTimeDue)
    textTimeDue->text = "Come back in " + RewardCalendar::GetFormattedTime(difference) + " for your next reward";
}
