// The calendar, the leaderboard, the catapult's colours and the demo scene in the real game,
// through the headless host: its clock, pause and resume commands, and the state it reports.

#include <gtest/gtest.h>

#include <string>

#include "../../app/host_driver.h"
#include "game/state/run_control.h"
#include "game/progress/reward_calendar.h"
#include "platform/runtime/runtime.h"

namespace {

using host_test::Driver;
using host_test::Json;

Json calendarOf(Driver& d) { return d.state()["calendar"]; }

TEST(CalendarInTheGame, AClaimPaysAndTheNextDayOpensADayLaterAfterAResume) {
  Driver d;
  // The calendar initialises and opens its window within these frames; the state and texts below
  // are read after that.
  d.frames(2);
  EXPECT_EQ(calendarOf(d), (Json{{"availableReward", 1}, {"lastReward", 0}}));
  EXPECT_EQ(d.ask(R"({"query": "DailyRewards/Canvas"})")["active"], true);
  EXPECT_EQ(d.ask(R"({"query": "TextTimeDue"})")["text"], "You can claim your reward!");

  ASSERT_TRUE(d.run(R"({"click": "ButtonClaim"})"));
  d.frames(2);
  // Claiming moves the day from available to last: 0 means nothing is claimable now, and day 1 is
  // remembered.
  EXPECT_EQ(calendarOf(d), (Json{{"availableReward", 0}, {"lastReward", 1}}));
  EXPECT_EQ(d.state()["coins"], 50);
  EXPECT_EQ(d.ask(R"({"query": "PanelReward/TextReward"})")["text"], "You got 50 coins!");
  Json saved = d.ask(R"({"prefs": ["LastReward", "MY_REWARD_KEY", "coins"]})")["prefs"];
  EXPECT_EQ(saved, (Json{{"LastReward", 1}, {"MY_REWARD_KEY", 50}, {"coins", 50}}));
  // A claim starts a wait of 24 hours. The frames since the click have used up a fraction of a
  // second, and the text drops fractions, so it shows 23:59:59.
  EXPECT_EQ(d.ask(R"({"query": "TextTimeDue"})")["text"], "Come back in 23:59:59 for your next reward");

  // Away for 30 hours: nothing changes until the game comes back to the foreground.
  ASSERT_TRUE(d.run(R"({"app_pause": true})"));
  // 30 hours is more than one day and less than two, so day 2 opens. A gap of two days or more
  // would start the calendar over at day 1.
  ASSERT_TRUE(d.run(R"({"clock_advance": {"hours": 30}})"));
  d.frames(1);
  EXPECT_EQ(calendarOf(d)["availableReward"], 0);
  ASSERT_TRUE(d.run(R"({"app_resume": true})"));
  // Read with no frame in between: the resume itself makes the calendar check the clock. The
  // window's text and button are read after one more frame.
  EXPECT_EQ(calendarOf(d), (Json{{"availableReward", 2}, {"lastReward", 1}}));
  d.frames(1);
  EXPECT_EQ(d.ask(R"({"query": "TextTimeDue"})")["text"], "You can claim your reward!");
  EXPECT_EQ(d.ask(R"({"query": "ButtonClaim"})")["active"], true);

  ASSERT_TRUE(d.run(R"({"call": "RewardCalendar.ClaimPrize"})"));
  // Day 1 paid 50 and day 2 pays 75, added to the coins already held.
  EXPECT_EQ(d.state()["coins"], 50 + 75);
}

TEST(CalendarInTheGame, TheCalendarIsKeptAcrossARestartAndNotBuiltTwice) {
  Driver d;
  d.startToReady();
  // The restart loads the scene again. The calendar lives through it, so the one the new scene
  // brings has to give way, leaving a count of one.
  ASSERT_TRUE(d.run(R"({"call": "Ui_Manager.OnRestart", "args": [true]})"));
  d.frames(3);
  EXPECT_EQ(d.host().runtime().findObjectsOfType<RewardCalendar>(true).size(), 1u);
  EXPECT_EQ(d.ask(R"({"query": "DailyRewards/Canvas"})")["active"], false);  // no second greeting
  ASSERT_TRUE(d.run(R"({"call": "RewardCalendar.ClaimPrize"})"));
  d.frames(1);
  // 50 and not 100: the listener of the old scene is gone, and only the one in the new scene adds
  // the claim.
  EXPECT_EQ(d.ask(R"({"prefs": ["MY_REWARD_KEY"]})")["prefs"]["MY_REWARD_KEY"], 50);  // the new listener
}

TEST(CalendarInTheGame, BadClockAndPauseCommandsAreRefused) {
  // In order: a bare number, hours that are text, an extra key beside hours, a span too large to
  // hold, a pause given as false, and a second key beside the resume. Each must be refused as a
  // whole.
  const char* bad[] = {R"({"clock_advance": 3})", R"({"clock_advance": {"hours": "x"}})",
                       R"({"clock_advance": {"hours": 1, "days": 1}})", R"({"clock_advance": {"hours": 1e30}})",
                       R"({"app_pause": false})", R"({"app_resume": true, "frames": 1})"};
  for (const char* line : bad) {
    Driver d;
    EXPECT_FALSE(d.run(line)) << line;
    EXPECT_NE(d.errors().find("line 1"), std::string::npos) << d.errors();
  }
}

// An edited claim time pays nothing: it counts as a claim made now, said once, and the next day
// opens a day later as after any claim.
TEST(CalendarInTheGame, AnUnreadableSavedClaimTimeCountsAsAClaimMadeNow) {
  Driver d;
  // Both values are written before the first frame, in which the calendar reads them.
  ASSERT_TRUE(d.run(R"({"prefs_set": {"key": "LastReward", "int": 2}})"));
  ASSERT_TRUE(d.run(R"({"prefs_set": {"key": "LastRewardTime", "string": "not a date"}})"));
  d.frames(2);
  // Day 2 still counts as claimed, so the sequence is kept, but nothing can be claimed until a day
  // has passed.
  EXPECT_EQ(calendarOf(d), (Json{{"availableReward", 0}, {"lastReward", 2}}));
  EXPECT_NE(d.ask(R"({"prefs": ["LastRewardTime"]})")["prefs"]["LastRewardTime"], "not a date");
  // 25 hours counted from the moment that replaced the bad text is just over a day, so day 3
  // opens. The pause and resume make the calendar read the moved clock.
  ASSERT_TRUE(d.run(R"({"clock_advance": {"hours": 25}})"));
  ASSERT_TRUE(d.run(R"({"app_pause": true})"));
  ASSERT_TRUE(d.run(R"({"app_resume": true})"));
  d.frames(2);
  EXPECT_EQ(calendarOf(d), (Json{{"availableReward", 3}, {"lastReward", 2}}));
  const std::string err = d.errors();
  // First and last position are equal when the message appears once, but also when it is absent;
  // the next check rules out the second case.
  EXPECT_EQ(err.find("\"LastRewardTime\" is not a time"), err.rfind("\"LastRewardTime\" is not a time")) << err;
  EXPECT_NE(err.find("\"LastRewardTime\" is not a time"), std::string::npos) << err;
}

TEST(LeaderboardInTheGame, EveryFailedRunIsSubmittedARevivedOneAgain) {
  Driver d;
  ASSERT_TRUE(d.run(R"({"prefs_set": {"key": "Demo", "int": 1}})"));
  d.startToReady();
  // Before any run there is no best value, so it is null and not 0.
  EXPECT_EQ(d.state()["leaderboard"], (Json{{"best", nullptr}, {"submitted", Json::array()}}));
  ASSERT_TRUE(d.run(R"({"press": "btn_Shoot"})"));
  // The button is held until the bar is at least 0.6 full, and letting go throws the ball. The
  // frame limit stops the wait if the bar never gets there.
  ASSERT_TRUE(d.run(R"({"until": {"fill_at_least": 0.6, "path": "shootBar/filler"}, "max_frames": 600})"));
  ASSERT_TRUE(d.run(R"({"release": "btn_Shoot"})"));
  // Runs at most 180 × 30 = 5400 frames and stops at the failure. If the run never fails, the
  // assertion on the state below reports it.
  for (int i = 0; i < 180 && d.gameState() != "LevelFailed"; ++i) d.frames(30);
  Json first = d.state();
  ASSERT_EQ(first["gameStates"], "LevelFailed");
  // The score has a fractional part, while the leaderboard takes whole metres, so the fraction is
  // cut off before comparing.
  int meters = static_cast<int>(first["meterScore"].get<double>());
  EXPECT_EQ(first["leaderboard"], (Json{{"best", meters}, {"submitted", {meters}}}));

  // The revive video's reward: the same run goes on and fails again.
  ASSERT_NE(d.gameRun(), nullptr);
  d.gameRun()->control().RevivePlayer();
  d.frames(2);
  ASSERT_EQ(d.gameState(), "Running");
  for (int i = 0; i < 180 && d.gameState() != "LevelFailed"; ++i) d.frames(30);
  Json second = d.state();
  ASSERT_EQ(second["gameStates"], "LevelFailed");
  int again = static_cast<int>(second["meterScore"].get<double>());
  // Both values stay in the list in the order they were sent: the revived run adds an entry and
  // doesn't replace the first.
  EXPECT_EQ(second["leaderboard"]["submitted"], (Json{meters, again}));
  Json log = d.ask(R"({"log": true})");
  EXPECT_NE(log.dump().find("value to leaderboard:" + std::to_string(again)), std::string::npos);
}

TEST(CamerasInTheGame, TheMainCameraKeepsUpWithTheBallThroughARun) {
  Driver d;
  ASSERT_TRUE(d.run(R"({"prefs_set": {"key": "Demo", "int": 1}})"));
  d.startToReady();
  ASSERT_TRUE(d.run(R"({"press": "btn_Shoot"})"));
  ASSERT_TRUE(d.run(R"({"until": {"fill_at_least": 0.8, "path": "shootBar/filler"}, "max_frames": 600})"));
  ASSERT_TRUE(d.run(R"({"release": "btn_Shoot"})"));
  double lastBallZ = 0;
  int samples = 0;
  for (int i = 0; i < 120; ++i) {
    d.frames(15);
    Json s = d.state();
    // The bounds hold for a ball in flight, so sampling ends as soon as the run does.
    if (s["gameStates"] != "Running") break;
    double ballZ = s["ball"]["position"][2].get<double>();
    double cameraZ = s["camera"]["position"][2].get<double>();
    EXPECT_LT(cameraZ, ballZ + 1) << "frame " << s["frame"];  // behind the ball, looking ahead
    EXPECT_GT(cameraZ, ballZ - 120) << "frame " << s["frame"];  // and never left far behind
    lastBallZ = ballZ;
    ++samples;
  }
  // Without these two checks a run that ended at once would pass with hardly a sample taken. At
  // least five samples and a distance beyond 100 show that the camera really had to follow.
  EXPECT_GT(samples, 4);
  EXPECT_GT(lastBallZ, 100);
}

TEST(CatapultColoursInTheGame, ATapOnTheCatapultBeforeTheThrowRecoloursItAndIsSaved) {
  Driver d;
  d.closeDailyReward();
  EXPECT_EQ(d.ask(R"({"query": "ui_preMainMenu/catapultHint"})")["active"], true);
  // The camera starts high behind the catapult: find a screen point over it from the camera.
  Json cam = d.state()["camera"]["position"];
  ASSERT_TRUE(cam.is_array());
  // Tries up to 45 points down the middle of the screen, from y = 100 to 1860, each with a full
  // tap of down and up.
  for (int y = 100; y < 1900; y += 40) {
    ASSERT_TRUE(d.run(R"({"touch": {"phase": "began", "x": 540, "y": )" + std::to_string(y) + "}}"));
    d.frames(1);
    ASSERT_TRUE(d.run(R"({"touch": {"phase": "ended", "x": 540, "y": )" + std::to_string(y) + "}}"));
    d.frames(1);
    // Has to stop at the first hit: another tap on the catapult would step on to the next set and
    // save 2.
    if (d.ask(R"({"prefs": ["catapulSkin"]})")["prefs"]["catapulSkin"] == 1) break;
  }
  // Also fails when none of the points hit the catapult, since nothing is saved then.
  EXPECT_EQ(d.ask(R"({"prefs": ["catapulSkin"]})")["prefs"]["catapulSkin"], 1);
  EXPECT_EQ(d.ask(R"({"query": "ui_preMainMenu/catapultHint"})")["active"], false);
}

TEST(DemoSceneInTheGame, TheGameOpensTheDemoSceneAndItsButtonsTiltAndGoBack) {
  Driver d;
  d.closeDailyReward();
  ASSERT_TRUE(d.run(R"({"click": "btn_DemoScene"})"));
  d.frames(3);
  // The demo is scene 1 and the game is scene 0. The frames before each check give the requested
  // load time to happen.
  EXPECT_EQ(d.host().runtime().activeScene(), 1);
  EXPECT_EQ(d.state()["camera"]["position"], (Json{0, 12, -8}));
  ASSERT_TRUE(d.run(R"({"click": "btn90"})"));
  d.frames(2);
  ASSERT_TRUE(d.run(R"({"call": "DemoScene.SetXRotation", "args": [45]})"));
  ASSERT_TRUE(d.run(R"({"click": "btn_Home"})"));
  d.frames(3);
  EXPECT_EQ(d.host().runtime().activeScene(), 0);
  // Going back builds a game run again, so the scene is playable and not merely loaded.
  EXPECT_NE(d.gameRun(), nullptr);
  Json warning = d.ask(R"({"call": "demo.next", "args": [1]})");
  EXPECT_EQ(warning["call"], "demo.next");  // the game scene has no demo controls
}

}  // namespace
