#pragma once
// RewardCalendarWindow: the calendar's window, on the calendar's own object. One entry per day,
// a claim button while a day is claimable, otherwise a countdown to the next day, and a panel
// that shows what a claim paid. An optional test panel moves the calendar's clock.

#include <cstdint>
#include <string>
#include <vector>

#include "game/state/game_event.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/runtime.h"

namespace controls {
class Button;
class Image;
class Text;
}  // namespace controls
class RewardCalendar;
class RewardDayView;
class RewardGrid;
class RewardScrollArea;

class RewardCalendarWindow : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> canvas;  // the window's screen (scene)
  engine::Template dayTemplate;  // one day entry, with a RewardDayView on its root (scene)
  bool isDebug = false;  // shows the test panel
  engine::Ref<engine::GameObject> panelDebug;  // test panel, optional
  engine::Ref<controls::Button> buttonAdvanceDay;  // test: the clock one day on
  engine::Ref<controls::Button> buttonAdvanceHour;  // test: the clock one hour on
  engine::Ref<controls::Button> buttonReset;  // test: the saved claim forgotten
  engine::Ref<controls::Button> buttonReloadScene;  // test: the scene loaded again
  engine::Ref<engine::GameObject> panelReward;  // shows what a claim paid
  engine::Ref<controls::Text> textReward;
  engine::Ref<controls::Image> imageReward;
  engine::Ref<controls::Button> buttonCloseReward;
  engine::Ref<controls::Button> buttonClaim;
  engine::Ref<controls::Button> buttonClose;
  engine::Ref<controls::Button> buttonCloseWindow;
  engine::Ref<controls::Text> textTimeDue;  // the countdown or the invitation to claim
  engine::Ref<RewardGrid> dayGrid;  // holds the day entries
  engine::Ref<RewardScrollArea> scrollRect;  // scrolls the grid

  // Hides the window, takes the calendar of this object, builds the day entries and wires the
  // buttons.
  void Awake() override;
  // Listens to the calendar's claim and initialisation.
  void OnEnable() override;
  void OnDisable() override;
  // The calendar's clock moves; the countdown is redrawn.
  void Update() override;

  // The calendar has initialised: the days are drawn, the window opens when kept open or a day
  // is claimable. An error leaves the window as it is.
  void OnInitialize(bool error, const std::string& errorMessage);
  // A day was claimed: the reward panel shows what it paid.
  void OnClaimPrize(std::int32_t day);
  // Recomputes the claim state and redraws the days, the buttons and the invitation.
  void UpdateUI();
  // Scrolls the day last claimed into view.
  void SnapToReward();
  // The clock reached the next day (redraw), or the countdown shows the time left.
  void CheckTimeDifference();

  // The day entries, by day (for the scene's checks and the host).
  const std::vector<engine::Ref<RewardDayView>>& dayViews() const { return dailyRewardsUI; }

 private:
  void BuildDays();
  void WireButtons();

  bool readyToClaim = false;
  std::vector<engine::Ref<RewardDayView>> dailyRewardsUI;
  engine::Ref<RewardCalendar> dailyRewards;
  GameEvent<std::int32_t>::Id claimSubscription_ = 0;
  GameEvent<bool, const std::string&>::Id initializeSubscription_ = 0;
};
