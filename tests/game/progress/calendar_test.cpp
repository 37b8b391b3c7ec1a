// The daily-reward calendar: claim rules over the saved state and the clock, the window's days,
// texts and buttons, the listeners' running total, and untrusted saved values.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../fixtures/fillable_store.h"
#include "game/progress/daily_reward_listeners.h"
#include "game/progress/device_clock.h"
#include "game/progress/reward_calendar.h"
#include "game/progress/reward_calendar_window.h"
#include "game/progress/reward_day_view.h"
#include "game/progress/reward_grid.h"
#include "game/progress/reward_scroll_area.h"
#include "game/progress/score_manager.h"
#include "game/saves/player_prefs.h"
#include "game/saves/prefs_keys.h"
#include "platform/controls/controls.h"
#include "platform/prefs/store.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/services/clock.h"
#include "platform/services/datetime.h"

namespace {

using services::DateTime;
using services::TimeSpan;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kDays = 7;
// Day 5 gives a box with no coin amount, the rest pay 10 × the day in coins.
Reward rewardOf(int day) { return day == 5 ? Reward{"Mystery box", 0, "box"} : Reward{"coins", 10 * day, "coin"}; }

// A fixed launch moment, so claim times and countdowns come out the same on any day the tests run.
DateTime launchTime() { return *DateTime::fromParts(2026, 3, 14, 9, 30, 0, 0, 60); }

// A calendar scene as the game builds it, small: the calendar and its window on one root object,
// the window's controls under its canvas, a score manager to pay into and one listener.
class CalendarTest : public ::testing::Test {
 protected:
  // The store and the clock are installed before any scene exists, because the calendar reads both
  // when it starts. The Day template is registered here too, so the window can create its day
  // views by name.
  CalendarTest() {
    PlayerPrefs::install(store.get());
    DeviceClock::install(&clock);
    rt.registerTemplate("Day", [](engine::Runtime& r) {
      engine::GameObject* root = r.createObject("Day");
      root->addComponent<controls::Rect>(engine::Vec2{0, 0}, engine::Vec2{100, 100});
      auto* view = root->addComponent<RewardDayView>();
      view->showRewardName = true;
      view->colorClaim = kGold;
      view->imageRewardBackground = r.createObject("Background", root)->addComponent<controls::Image>();
      view->textDay = r.createObject("TextDay", root)->addComponent<controls::Text>();
      // This picture's grey is also the colour a day's background shows while the day is neither
      // claimed nor claimable.
      view->imageReward = r.createObject("ImageReward", root)->addComponent<controls::Image>(kGrey);
      view->textReward = r.createObject("TextReward", root)->addComponent<controls::Text>();
      return root;
    });
  }
  ~CalendarTest() override {
    // Both are uninstalled while the members behind them still exist, so nothing is left holding a
    // pointer to a destroyed store or clock.
    DeviceClock::install(nullptr);
    PlayerPrefs::install(nullptr);
  }

  // The claim state a test starts from: day `day` claimed `hoursAgo` hours before launch.
  void claimedBefore(int day, double hoursAgo) {
    // The day and the time form one record and are saved together. A negative hoursAgo puts the
    // claim in the future.
    store->setInt(prefs_keys::LastReward, day);
    store->setString(prefs_keys::LastRewardTime,
                     services::formatRoundTrip(launchTime() - TimeSpan::fromHours(hoursAgo)));
  }

  // Builds the scene and runs its first frame, in which the calendar initialises.
  void launch() {
    // Tests that must change a field or add a handler before start-up call build() and run the
    // first frame themselves.
    build();
    rt.frame(kFrame);
  }
  // Builds the scene; its creation hooks have run, nothing has started yet.
  void build() {
    rt.beginBuild();
    score = rt.createObject("ScoreManager")->addComponent<ScoreManager>();
    root = rt.createObject("DailyRewards");
    calendar = root->addComponent<RewardCalendar>();
    // Filled in day order, so day n sits at index n - 1.
    for (int day = 1; day <= kDays; ++day) calendar->rewards.push_back(rewardOf(day));
    window = root->addComponent<RewardCalendarWindow>();
    // Has to match the name registered in the constructor.
    window->dayTemplate = {"Day"};
    engine::GameObject* canvas = rt.createObject("Canvas", root);
    canvas->addComponent<controls::Canvas>();
    window->canvas = canvas;
    window->dayGrid = rt.createObject("Grid", canvas)->addComponent<RewardGrid>();
    window->scrollRect = rt.createObject("Scroll", canvas)->addComponent<RewardScrollArea>();
    window->textTimeDue = rt.createObject("TextTimeDue", canvas)->addComponent<controls::Text>();
    window->buttonClaim = button(canvas, "ButtonClaim");
    window->buttonClose = button(canvas, "ButtonClose");
    window->buttonCloseWindow = button(canvas, "ButtonCloseWindow");
    engine::GameObject* panel = rt.createObject("PanelReward", canvas);
    // Hidden from the start, so a test that sees it active knows that a claim opened it.
    panel->setActive(false);
    window->panelReward = panel;
    window->textReward = rt.createObject("TextReward", panel)->addComponent<controls::Text>();
    window->imageReward = rt.createObject("ImageReward", panel)->addComponent<controls::Image>();
    window->buttonCloseReward = button(panel, "ButtonCloseReward");
    window->buttonAdvanceHour = button(canvas, "ButtonAdvanceHour");
    window->buttonReset = button(canvas, "ButtonReset");
    // Adds each claimed amount to the running total under MY_REWARD_KEY, separately from the coins
    // the score manager holds.
    rt.createObject("Listener")->addComponent<PlayerDailyReward>();
    rt.endBuild();
  }
  // Removes every object, as a new launch would start with none.
  void clearScene() {
    // Goes through a copy, since destroying objects can change the list of roots. The log is taken
    // and dropped, so messages of one round can't satisfy a check in the next.
    for (engine::GameObject* o : std::vector<engine::GameObject*>(rt.roots())) rt.destroy(o);
    rt.frame(kFrame);
    rt.log().take();
  }
  controls::Button* button(engine::GameObject* parent, const char* name) {
    return rt.createObject(name, parent)->addComponent<controls::Button>();
  }

  // The day views' states, day 1 first.
  std::vector<RewardDayState> states() const {
    std::vector<RewardDayState> out;
    for (const auto& view : window->dayViews()) out.push_back(view->state);
    return out;
  }
  bool canvasShown() const { return window->canvas->activeSelf(); }
  bool shown(const engine::Ref<controls::Button>& b) const { return b->gameObject().activeSelf(); }

  static constexpr engine::Color kGold{1, 0.8f, 0, 1};
  static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

  // Declared before the runtime, so the store and the clock are destroyed after it and its
  // objects.
  std::unique_ptr<prefs::Store> store = prefs::openMemoryStore();
  services::ManualClock clock{launchTime()};
  engine::Runtime rt{3};
  ScoreManager* score = nullptr;
  engine::GameObject* root = nullptr;
  RewardCalendar* calendar = nullptr;
  RewardCalendarWindow* window = nullptr;
};

// Short names, so that the seven days of a case fit on one line of the table.
constexpr auto A = RewardDayState::UNCLAIMED_AVAILABLE;
constexpr auto U = RewardDayState::UNCLAIMED_UNAVAILABLE;
constexpr auto C = RewardDayState::CLAIMED;

// Walks through the claim rule. Under a day since the last claim nothing is open; between one and
// two days the next day is; after two days, after the last day or with a saved day outside the
// list, the calendar starts over at day 1 with no last claim.
TEST_F(CalendarTest, TheClaimableDayFollowsTheSavedClaimAndTheClock) {
  struct Case {
    const char* name;
    std::optional<int> claimedDay;  // nothing saved when empty
    double hoursAgo;
    std::optional<std::string> savedTime;  // replaces the claim time when set
    int available;
    int last;
    std::vector<RewardDayState> views;
  };
  // Each row gives the saved day, its age in hours, an optional text in place of the time, and
  // then the expected available day, last day and views. 30 h after day 3 gives 4 and 3, while 50
  // h gives 1 and 0. A claim 30 h ahead of the clock gives the same result as one 30 h behind.
  const std::vector<Case> cases = {
      {"first launch", {}, 0, {}, 1, 0, {A, U, U, U, U, U, U}},
      {"an hour after day 3", 3, 1, {}, 0, 3, {C, C, C, U, U, U, U}},
      {"30 h after day 3", 3, 30, {}, 4, 3, {C, C, C, A, U, U, U}},
      {"50 h after day 3", 3, 50, {}, 1, 0, {A, U, U, U, U, U, U}},
      {"30 h after the last day", 7, 30, {}, 1, 0, {A, U, U, U, U, U, U}},
      {"a claim 30 h in the future", 3, -30, {}, 4, 3, {C, C, C, A, U, U, U}},
      {"an edited day past the list", 99, 30, {}, 1, 0, {A, U, U, U, U, U, U}},
      {"an edited negative day", -4, 30, {}, 1, 0, {A, U, U, U, U, U, U}},
      {"an unreadable claim time", 3, 30, "yesterday", 0, 3, {C, C, C, U, U, U, U}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new store for each case, so a claim saved by one can't leak into the next.
    store = prefs::openMemoryStore();
    PlayerPrefs::install(store.get());
    if (c.claimedDay) claimedBefore(*c.claimedDay, c.hoursAgo);
    // Written after the claim, so it replaces only the time and leaves the saved day as it is.
    if (c.savedTime) store->setString(prefs_keys::LastRewardTime, *c.savedTime);
    launch();
    EXPECT_EQ(calendar->availableReward, c.available);
    EXPECT_EQ(calendar->lastReward, c.last);
    EXPECT_EQ(states(), c.views);
    EXPECT_TRUE(canvasShown());  // kept open: the window greets every launch
    // Exactly one of the two buttons shows: claim when a day is open, close when none is.
    EXPECT_EQ(shown(window->buttonClaim), c.available > 0);
    EXPECT_EQ(shown(window->buttonClose), c.available == 0);
    if (c.savedTime) {
      // Counted as a claim made now, and now saved in its place: the next day opens tomorrow.
      EXPECT_EQ(services::parseRoundTrip(store->getString(prefs_keys::LastRewardTime)), launchTime());
    }
    clearScene();
  }
}

TEST_F(CalendarTest, AFirstClaimPaysSavesAndLeavesNothingClaimable) {
  launch();
  EXPECT_EQ(window->textTimeDue->text, "You can claim your reward!");
  // The click goes through the window to the calendar, which pays the score manager, saves the
  // claim and tells the listener. The checks below follow each of these results.
  window->buttonClaim->click();
  EXPECT_EQ(score->coins, 10);
  EXPECT_EQ(store->getInt(prefs_keys::coins), 10);
  EXPECT_EQ(store->getInt(prefs_keys::MY_REWARD_KEY), 10);
  EXPECT_EQ(store->getInt(prefs_keys::LastReward), 1);
  // The calendar reads the device clock once at start and then adds frame time itself. One frame
  // has run, so the saved time is 1/60 s ahead of the device clock, which stood still.
  EXPECT_EQ(services::parseRoundTrip(store->getString(prefs_keys::LastRewardTime)), clock.now() + TimeSpan::fromSeconds(kFrame));
  // The default of -1 tells a saved 0 from no value at all: a claim writes the debug hours too.
  EXPECT_EQ(store->getInt(prefs_keys::DebugTime, -1), 0);
  EXPECT_TRUE(rt.log().contains(" Reward [10 coins] Claimed!"));
  EXPECT_EQ(calendar->availableReward, 0);
  EXPECT_EQ(calendar->lastReward, 1);
  EXPECT_EQ(states(), (std::vector<RewardDayState>{C, U, U, U, U, U, U}));
  EXPECT_TRUE(window->panelReward->activeSelf());
  EXPECT_EQ(window->textReward->text, "You got 10 coins!");
  EXPECT_FALSE(shown(window->buttonClaim));
  EXPECT_TRUE(shown(window->buttonClose));

  // A second claim the same day pays nothing and changes nothing saved.
  std::string savedTime = store->getString(prefs_keys::LastRewardTime);
  // Called directly, because the claim button is hidden by now.
  calendar->ClaimPrize();
  EXPECT_TRUE(rt.log().contains("Error! The player is trying to claim the same reward twice."));
  EXPECT_EQ(score->coins, 10);
  EXPECT_EQ(store->getInt(prefs_keys::MY_REWARD_KEY), 10);
  // The saved time must stay the same, or a repeated claim would push the next day further away.
  EXPECT_EQ(store->getString(prefs_keys::LastRewardTime), savedTime);
}

TEST_F(CalendarTest, TheCountdownShowsTheTimeLeftAndOpensTheNextDayWhenItRunsOut) {
  // Claimed 30 s before launch: 23 h 59 min 30 s to go (the first frame's 1/60 s aside).
  store->setInt(prefs_keys::LastReward, 2);
  store->setString(prefs_keys::LastRewardTime, services::formatRoundTrip(launchTime() - TimeSpan::fromSeconds(30)));
  // Without this the calendar would stand one frame past launch, and 23:59:29.98 would show as
  // 23:59:29.
  clock.advanceSeconds(-kFrame);  // the first frame's tick brings the clock back to launch time
  launch();
  EXPECT_EQ(window->textTimeDue->text, "Come back in 23:59:30 for your next reward");

  // The calendar's own clock runs with real frames: a day later the next day opens by itself.
  window->buttonAdvanceHour->click();
  EXPECT_EQ(window->textTimeDue->text, "Come back in 23:59:30 for your next reward");  // redrawn next frame
  rt.frame(kFrame);  // the hour, and one more frame
  // One hour and one frame less than 23:59:30 leaves 22:59:29.98, shown without its fraction.
  EXPECT_EQ(window->textTimeDue->text, "Come back in 22:59:29 for your next reward");
  // The debug time is added to the calendar's clock. The claim is now 24 h and 30 s old, so day 3
  // opens on the next frame without a pause or a restart.
  calendar->debugTime = TimeSpan::fromHours(24);
  rt.frame(kFrame);
  EXPECT_EQ(calendar->availableReward, 3);
  EXPECT_EQ(window->textTimeDue->text, "You can claim your reward!");
  EXPECT_TRUE(shown(window->buttonClaim));
}

TEST_F(CalendarTest, AZeroRewardIsNamedByItsUnit) {
  // Day 4 claimed 30 hours ago makes day 5 claimable, the one whose reward is 0.
  claimedBefore(4, 30);
  launch();
  ASSERT_EQ(calendar->availableReward, 5);
  // Index 4 is day 5. With an amount of 0 the text is the unit alone; day 4 beside it shows both
  // amount and unit.
  EXPECT_EQ(window->dayViews()[4]->textReward->text, "Mystery box");
  EXPECT_EQ(window->dayViews()[3]->textReward->text, "40 coins");
  EXPECT_EQ(window->dayViews()[4]->textDay->text, "Day 5");
  window->buttonClaim->click();
  EXPECT_EQ(window->textReward->text, "You got Mystery box!");
  // The box is claimed like any other day but adds no coins.
  EXPECT_EQ(score->coins, 0);
}

TEST_F(CalendarTest, DaysLightUpOnceClaimableOrClaimedAndTheScrollFollowsTheLastClaim) {
  claimedBefore(3, 30);
  launch();
  const auto& views = window->dayViews();
  EXPECT_EQ(views[0]->imageRewardBackground->color, kGold);  // claimed
  EXPECT_EQ(views[3]->imageRewardBackground->color, kGold);  // claimable
  EXPECT_EQ(views[4]->imageRewardBackground->color, kGrey);  // the picture's own colour
  // The position is the last claimed day over the number of days: 3 / 7, about 0.43.
  EXPECT_FLOAT_EQ(window->scrollRect->verticalNormalizedPosition, 3.0f / kDays);
}

TEST_F(CalendarTest, PauseAndResumeReadTheDeviceClockAgain) {
  launch();
  window->buttonClaim->click();
  ASSERT_EQ(calendar->availableReward, 0);
  calendar->OnApplicationPause(true);
  clock.advanceHours(30);
  rt.frame(kFrame);
  // A running frame doesn't look at the device clock, so the 30 hours stay unnoticed until the
  // resume.
  EXPECT_EQ(calendar->availableReward, 0);  // the calendar's clock moves only by frames
  calendar->OnApplicationPause(false);
  // Day 1 was claimed at launch, so 30 hours later day 2 is open.
  EXPECT_EQ(calendar->availableReward, 2);
}

TEST_F(CalendarTest, ClosingTheRewardPanelKeepsTheWindowOpenOnlyWhenAskedTo) {
  launch();
  window->buttonClaim->click();
  window->buttonCloseReward->click();
  EXPECT_FALSE(window->panelReward->activeSelf());
  // keepOpen is on unless a test changes it, so closing the reward panel leaves the window itself
  // open.
  EXPECT_TRUE(canvasShown());
  window->buttonCloseWindow->click();
  EXPECT_FALSE(canvasShown());

  calendar->keepOpen = false;
  // The window was closed just above, so it and the panel are opened by hand to try the same
  // button with keepOpen off.
  window->canvas->setActive(true);
  window->panelReward->setActive(true);
  window->buttonCloseReward->click();
  EXPECT_FALSE(canvasShown());
}

TEST_F(CalendarTest, WithoutKeepOpenTheWindowOpensOnlyForAClaimableDay) {
  claimedBefore(2, 1);
  build();
  // Set between build() and the first frame, because the window decides in that frame whether to
  // open. With day 2 claimed an hour ago it has nothing to offer and stays closed.
  calendar->keepOpen = false;
  rt.frame(kFrame);
  EXPECT_EQ(calendar->availableReward, 0);
  EXPECT_FALSE(canvasShown());
}

TEST_F(CalendarTest, TheResetButtonForgetsTheSavedClaim) {
  claimedBefore(3, 30);
  store->setInt(prefs_keys::DebugTime, 5);
  launch();
  // The saved debug time is a number of whole hours: 5 is read back as five hours.
  EXPECT_EQ(calendar->debugTime, TimeSpan::fromHours(5));
  window->buttonReset->click();
  EXPECT_FALSE(store->hasKey(prefs_keys::LastReward));
  EXPECT_FALSE(store->hasKey(prefs_keys::LastRewardTime));
  EXPECT_FALSE(store->hasKey(prefs_keys::DebugTime));
  EXPECT_EQ(calendar->debugTime, TimeSpan{});
  rt.frame(kFrame);
  // With no claim left in the store the next check treats it as a first launch, so day 1 opens
  // again although day 3 had been claimed.
  EXPECT_EQ(calendar->availableReward, 1);
}

TEST_F(CalendarTest, AConnectionErrorIsReportedInsteadOfCheckingTheRewards) {
  claimedBefore(3, 30);
  store->setInt(prefs_keys::DebugTime, 5);
  build();
  // The error has to be set before the first frame, where the calendar initialises.
  calendar->isErrorConnect = true;
  calendar->errorMessage = "offline";
  std::vector<std::string> reported;
  // The handler gets an error flag and a message. Keeping one entry per call also shows that it is
  // told exactly once.
  calendar->onInitialize.add([&](bool error, const std::string& m) { reported.push_back(error ? m : "ok"); });
  rt.frame(kFrame);
  // Initialised even though the connection failed: the flag means that start-up is over, not that
  // rewards were checked.
  EXPECT_TRUE(calendar->isInitialized);
  EXPECT_EQ(reported, std::vector<std::string>{"offline"});
  // 5 hours were saved above, so a zero here shows that the value was never loaded.
  EXPECT_EQ(calendar->debugTime, TimeSpan{});  // start-up stopped before reading the store
  EXPECT_FALSE(canvasShown());
}

TEST_F(CalendarTest, AClaimWithNoScoreManagerWaits) {
  launch();
  // The score manager is removed after start-up, so the calendar has a claimable day but nowhere
  // to pay it.
  rt.destroy(&score->gameObject());
  rt.frame(kFrame);
  calendar->ClaimPrize();
  EXPECT_FALSE(store->hasKey(prefs_keys::LastReward));
  EXPECT_FALSE(store->hasKey(prefs_keys::MY_REWARD_KEY));
  // The day stays open, and with nothing saved the claim can be made later.
  EXPECT_EQ(calendar->availableReward, 1);
}

TEST_F(CalendarTest, AClaimTheStoreCannotSaveWaitsWithNothingPaid) {
  auto disk = std::make_unique<prefs_test::FillableStore>();
  // Ownership moves into the fixture's store on the next line, so this reference is kept to switch
  // the full state later.
  prefs_test::FillableStore& full = *disk;
  store = std::move(disk);
  // The store from the constructor is gone now, so PlayerPrefs is pointed at the new one before
  // the launch reads it.
  PlayerPrefs::install(&full);
  launch();
  // Filled only after the launch, so start-up runs normally and just the claim meets a full store.
  full.full = true;
  window->buttonClaim->click();
  // A second try while the store is still full: neither attempt may pay or use up the day.
  calendar->ClaimPrize();
  EXPECT_EQ(score->coins, 0);
  EXPECT_EQ(calendar->availableReward, 1);
  EXPECT_TRUE(rt.log().contains("The reward cannot be saved right now; the claim waits."));
  EXPECT_FALSE(rt.log().contains(" Reward [10 coins] Claimed!"));

  full.full = false;
  // The third attempt can be saved, and the total is 10 and not 30, so the two failed ones left no
  // payment behind.
  calendar->ClaimPrize();
  EXPECT_EQ(score->coins, 10);  // paid once, when it could be saved
  EXPECT_EQ(full.getInt(prefs_keys::coins), 10);
  EXPECT_EQ(full.getInt(prefs_keys::LastReward), 1);
  EXPECT_EQ(full.getInt(prefs_keys::MY_REWARD_KEY), 10);
  EXPECT_EQ(calendar->availableReward, 0);
}

TEST(RewardCalendarFormat, HoursMinutesAndSecondsAsTwoDigitsWithWholeDaysDropped) {
  struct Case {
    TimeSpan span;
    const char* text;
  };
  // 49.5 hours are two whole days and 1.5 hours. The days are dropped, leaving 01:30:00.
  const Case cases[] = {
      {TimeSpan::fromSeconds(23 * 3600 + 59 * 60 + 30), "23:59:30"},
      {TimeSpan::fromSeconds(5), "00:00:05"},
      {TimeSpan::fromHours(49.5), "01:30:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(RewardCalendar::GetFormattedTime(c.span), c.text);
}

// The shared single instance: found, created when missing, kept across loads, never doubled.
class CalendarInstanceTest : public ::testing::Test {
 protected:
  // No scene is built here. Each test sets up what it needs, so the shared calendar can also be
  // asked for when there is none.
  CalendarInstanceTest() {
    PlayerPrefs::install(store.get());
    DeviceClock::install(&clock);
  }
  ~CalendarInstanceTest() override {
    DeviceClock::install(nullptr);
    PlayerPrefs::install(nullptr);
  }
  std::unique_ptr<prefs::Store> store = prefs::openMemoryStore();
  services::ManualClock clock{launchTime()};
  engine::Runtime rt{3};
};

TEST_F(CalendarInstanceTest, TheFirstAccessCreatesOneOnAnObjectOfItsOwn) {
  RewardCalendar* calendar = RewardCalendar::obtain();
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->gameObject().name(), "RewardCalendar");
  EXPECT_EQ(calendar->gameObject().components().size(), 1u);
  // The second call finds the calendar the first one made and doesn't make another.
  EXPECT_EQ(RewardCalendar::obtain(), calendar);
  rt.frame(kFrame);
  // The open day comes from the saved claim and the clock, so day 1 is offered even with an empty
  // reward list.
  EXPECT_EQ(calendar->availableReward, 1);
  EXPECT_EQ(calendar->GetReward(1).reward, 0);  // an empty list gives empty rewards, no crash
  calendar->ClaimPrize();
  // There is neither a listed reward nor a score manager, so the claim leaves the store untouched.
  EXPECT_FALSE(store->hasKey(prefs_keys::LastReward));
}

TEST_F(CalendarInstanceTest, TheCalendarSurvivesASceneLoadAndASecondOneGivesWay) {
  int built = 0;
  // Each load builds its own calendar and listener, so the second load really brings a rival to
  // the calendar that was kept.
  rt.registerScene(0, [&](engine::Runtime& r) {
    ++built;
    r.createObject("DailyRewards")->addComponent<RewardCalendar>();
    r.createObject("Listener")->addComponent<IntegrationDailyRewards>();
  });
  rt.loadSceneNow(0);
  rt.frame(kFrame);
  RewardCalendar* first = RewardCalendar::obtain();
  // Set on the calendar itself and not in the scene, so the claim below can only pay if this very
  // instance survived.
  first->rewards = {rewardOf(1)};
  rt.loadSceneNow(0);
  rt.frame(kFrame);
  EXPECT_EQ(built, 2);
  EXPECT_EQ(RewardCalendar::obtain(), first);
  EXPECT_EQ(rt.findObjectsOfType<RewardCalendar>().size(), 1u);

  // The new scene's listener hears the kept calendar.
  ScoreManager* score = rt.createObject("ScoreManager")->addComponent<ScoreManager>();
  first->ClaimPrize();
  EXPECT_EQ(score->coins, 10);
  // 10 and not 20: the listener from the first load no longer hears claims.
  EXPECT_EQ(store->getInt(prefs_keys::MY_REWARD_KEY), 10);
}

TEST_F(CalendarInstanceTest, BothListenersAddTheClaimedAmount) {
  rt.beginBuild();
  rt.createObject("ScoreManager")->addComponent<ScoreManager>();
  auto* calendar = rt.createObject("DailyRewards")->addComponent<RewardCalendar>();
  calendar->rewards = {rewardOf(1)};
  engine::GameObject* listeners = rt.createObject("Listeners");
  listeners->addComponent<PlayerDailyReward>();
  auto* second = listeners->addComponent<IntegrationDailyRewards>();
  rt.endBuild();
  rt.frame(kFrame);
  // A starting total of 5 shows that listeners add to what is saved and don't overwrite it.
  store->setInt(prefs_keys::MY_REWARD_KEY, 5);
  calendar->ClaimPrize();
  // Both listeners write to the same key, one after the other: 5 + 10 + 10 = 25.
  EXPECT_EQ(store->getInt(prefs_keys::MY_REWARD_KEY), 25);
  EXPECT_TRUE(rt.log().contains("coins"));
  EXPECT_TRUE(rt.log().contains("10"));

  // A disabled listener no longer adds.
  second->setEnabled(false);
  // Reset forgets the saved claim and CheckRewards then opens day 1 again, so a second claim is
  // possible without waiting a day. The running total isn't part of the reset.
  calendar->Reset();
  calendar->CheckRewards();
  calendar->ClaimPrize();
  // Only the listener still enabled adds its 10, so 25 becomes 35.
  EXPECT_EQ(store->getInt(prefs_keys::MY_REWARD_KEY), 35);
}

}  // namespace
